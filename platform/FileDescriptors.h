#pragma once

// The C library's file descriptor calls under one name on every system: POSIX
// names them open, read, ...; the Windows runtime _open, _read, ... Internal
// to the platform folder. The open flags each reader and writer adds stay
// with it.

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#define LARK_OPEN _open
#define LARK_CLOSE _close
#define LARK_READ _read
#define LARK_WRITE _write
#define LARK_FSTAT _fstat
#define LARK_STAT struct _stat
#define LARK_TRUNCATE(fd) _chsize(fd, 0)
#define LARK_FDOPEN _fdopen
#define LARK_NO_INHERIT _O_NOINHERIT
#define LARK_BINARY _O_BINARY
#else
#include <unistd.h>
#define LARK_OPEN ::open
#define LARK_CLOSE ::close
#define LARK_READ ::read
#define LARK_WRITE ::write
#define LARK_FSTAT ::fstat
#define LARK_STAT struct stat
#define LARK_TRUNCATE(fd) ::ftruncate(fd, 0)
#define LARK_FDOPEN ::fdopen
#define LARK_NO_INHERIT O_CLOEXEC
#define LARK_BINARY 0
#endif
