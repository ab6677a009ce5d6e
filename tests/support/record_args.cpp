// Stand-in for the help compiler in tests. Writes its arguments, one a line,
// then "--fds--" and every descriptor above the standard streams that it
// found open, to the file named by LARK_RECORD_FILE (if set). Exits with the
// code in LARK_EXIT_CODE, or kills itself when that reads "kill".
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>

int main(int argc, char **argv)
{
    if (const char *record = std::getenv("LARK_RECORD_FILE")) {
        std::string text;
        for (int i = 0; i < argc; ++i)
            text += std::string(argv[i]) + "\n";
        text += "--fds--\n";
        if (DIR *dir = ::opendir("/proc/self/fd")) {
            const int own = ::dirfd(dir);
            while (dirent *entry = ::readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                const int fd = std::atoi(entry->d_name);
                if (fd > 2 && fd != own)
                    text += std::string(entry->d_name) + "\n";
            }
            ::closedir(dir);
        }
        if (std::FILE *out = std::fopen(record, "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }
    const char *code = std::getenv("LARK_EXIT_CODE");
    if (code && std::strcmp(code, "kill") == 0)
        std::raise(SIGKILL);
    return code ? std::atoi(code) : 0;
}
