// A folder the game reads by relative path ("Configs/GameConfig.json"), confined to that folder: absolute
// paths, ".." steps and links leading outside are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileRoot {
  public:
    FileRoot() = default;
    explicit FileRoot(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool valid() const { return !root_.empty(); }

    // The file's full path, or nothing when the relative path would leave the folder.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
    std::optional<std::string> ReadText(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    // Used by the level editor only.
    bool WriteText(std::string_view relative, std::string_view text) const;
    // Relative paths of the files directly in a sub-folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;

  private:
    std::filesystem::path root_;
};

}  // namespace eng
