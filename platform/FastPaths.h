#pragma once

// The readers keep a few fast paths beside their plain ones (a cache of
// decoded control words, a vector scan of text, a prepared row of
// substitutions). Tests and fuzz targets turn them off to check that both
// ways give the same results; the tool always has them on.
namespace fast_paths {

bool enabled();
void setEnabledForTesting(bool on);

} // namespace fast_paths
