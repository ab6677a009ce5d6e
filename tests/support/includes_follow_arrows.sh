#!/bin/bash
# A folder of the core includes its own headers and those of the folders it
# may use, nothing else of the tree.
#   includes_follow_arrows.sh FOLDER "USED..." FILE...
folder=$1
allowed=" $folder ${2//;/ } "
shift 2
status=0
for source in "$@"; do
    for file in "$source" "${source%.cpp}.h"; do
        [ -f "$file" ] || continue
        while IFS= read -r line; do
            included=${line#*\"}
            top=${included%%/*}
            case "$allowed" in
            *" $top "*) ;;
            *) echo "$file: $folder may not include $included"; status=1 ;;
            esac
        done < <(grep -E '^#include "[a-z]+/' "$file")
    done
done
exit $status
