#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.
#include <cstdint>
#include <optional>

namespace curio::engine {

class AssetSource;

// A number that stays the same while no file the source has given a version of may have changed since, so that a
// loader may keep those versions while it does; nullopt when the source cannot tell (the loader then asks each
// version). Only the plain assets folder can tell, and only where the system watches folders for changes: there a
// version once looked up is kept until anything changes in the file's folder or a folder above it, up to the
// assets folder, and asking it again looks at no file.
std::optional<std::uint64_t> AssetGeneration(AssetSource& source);

// Whether the assets folders of this process may watch for changes (on by default). Off, every version is looked
// up on disk as it is asked.
void WatchAssetFolders(bool on);

// How many times the assets folders of this process have looked at a file on disk for its version.
std::uint64_t AssetFolderLooks();

}  // namespace curio::engine
