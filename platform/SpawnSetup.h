#pragma once

// The attributes and file actions of a program start with posix_spawn, for
// the process runners of the platform folder (POSIX only).

#include <functional>
#include <spawn.h>

// Owns the spawn attributes and file actions, so that every path releases
// them. prepare() gives the program the default signal state and none of the
// tool's files above the standard streams; a runner's own file actions come
// before that closing, so that they may use a descriptor of the tool.
class SpawnSetup {
public:
    SpawnSetup();
    ~SpawnSetup();
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    bool prepare(const std::function<bool(posix_spawn_file_actions_t *)> &ownActions = {});

    const posix_spawnattr_t *attr() const { return &m_attr; }
    const posix_spawn_file_actions_t *actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    bool m_attrOk = false;
    bool m_actionsOk = false;
};
