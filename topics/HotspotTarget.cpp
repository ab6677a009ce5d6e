/*
 * Splits a hotspot's hidden text into its target, window and file, or marks it as a macro and
 * keeps the whole text as the target.
 */
#include "topics/HotspotTarget.h"

void applyHiddenText(Hotspot &hotspot, std::string_view hidden)
{
    if (hidden.starts_with('%') || hidden.starts_with('*'))
        hidden.remove_prefix(1);
    if (hidden.starts_with('!')) {
        hotspot.macro = true;
        hotspot.target = hidden;
        return;
    }
    // The window is split off before the file, so "a@b>c" gives window "c", file "b" and target
    // "a".
    if (const std::size_t gt = hidden.find('>'); gt != std::string_view::npos) {
        hotspot.window.emplace(hidden.substr(gt + 1));
        hidden = hidden.substr(0, gt);
    }
    if (const std::size_t at = hidden.find('@'); at != std::string_view::npos) {
        hotspot.file.emplace(hidden.substr(at + 1));
        hidden = hidden.substr(0, at);
    }
    hotspot.target = hidden;
}
