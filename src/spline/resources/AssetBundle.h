#pragma once
#include <string>

namespace game::ResourceMan {

/// A packaged set of theme files: on the desktop a name and a folder of the content, holding the theme's files
/// and its "index".
struct AssetBundle {
    std::string name;
    std::string folder;
};

}  // namespace game::ResourceMan
