# Bash completion for larkspindle-cli: its subcommands, their options, and
# the class names the tool knows where a class is asked for.
_larkspindle_cli()
{
    local cur prev sub i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local subcommands="classes report generate project-write project-read compile check html htmlhelp import"
    sub=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        -*) ;;
        *) sub=${COMP_WORDS[i]}; break ;;
        esac
    done
    if [ -z "$sub" ]; then
        COMPREPLY=($(compgen -W "$subcommands --help --version" -- "$cur"))
        return
    fi
    case $prev in
    --classes | --settings | --rtf | --methods)
        COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --out | --units | --includes | --templates)
        COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --mode)
        COMPREPLY=($(compgen -W "fpc objfpc delphi tp" -- "$cur")); return ;;
    --sections)
        COMPREPLY=($(compgen -W "properties methods events properties,methods properties,methods,events" -- "$cur")); return ;;
    --set)
        COMPREPLY=($(compgen -W "HelpFile= HelpTitle= RtfFile= CopyrightDisplay= CopyrightPrint= MainWindowTitle= MainWindowComment= PropertyWindowTitle= PropertyWindowComment=" -- "$cur"))
        compopt -o nospace 2>/dev/null
        return ;;
    esac
    local options
    case $sub in
    classes) options="--classes" ;;
    report) options="--classes" ;;
    generate) options="--rtf --methods --settings --exclude --sections --classes" ;;
    project-write) options="--set" ;;
    compile) options="--settings" ;;
    check) options="--json" ;;
    html) options="--out" ;;
    htmlhelp) options="--out --title --compile --compiler" ;;
    import) options="--out --units --includes --define --mode --class --templates --force --opened" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    elif [ "$sub" = report ] || [ "$sub" = generate ]; then
        local classes
        classes=$("${COMP_WORDS[0]}" classes 2>/dev/null)
        COMPREPLY=($(compgen -W "$classes" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -F _larkspindle_cli larkspindle-cli
