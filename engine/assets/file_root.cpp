/*
 * Maps relative paths to files under one root folder and does the reading, writing and listing
 * there. Each operation on a relative path goes through Resolve first and reports failure through
 * its return value, using error codes for the filesystem calls.
 */
#include "engine/assets/file_root.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

FileRoot::FileRoot(fs::path root) {
    std::error_code ec;
    // Links in the root are resolved here because Resolve compares it with a path whose links are
    // resolved too.
    root_ = fs::weakly_canonical(root, ec);
    if (ec) root_ = root.lexically_normal();
}

std::optional<fs::path> FileRoot::Resolve(std::string_view relative) const {
    if (root_.empty() || relative.empty()) return std::nullopt;
    const fs::path rel(relative);
    // Joining a rooted path with operator/ could discard root_ altogether, so such paths are
    // refused before the join.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // The weak form accepts a tail that does not exist yet, which WriteText needs for new files.
    const fs::path full = fs::weakly_canonical(root_ / rel, ec);
    if (ec) return std::nullopt;
    // Links inside the folder may not lead out of it.
    auto [rootEnd, fullIt] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (rootEnd != root_.end()) return std::nullopt;
    return full;
}

std::optional<std::string> FileRoot::ReadText(std::string_view relative) const {
    const auto full = Resolve(relative);
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileRoot::Exists(std::string_view relative) const {
    const auto full = Resolve(relative);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

bool FileRoot::WriteText(std::string_view relative, std::string_view text) const {
    const auto full = Resolve(relative);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(full->parent_path(), ec);
    // The temporary file sits beside the target so the rename stays within one folder, and the
    // inner scope closes the stream before it.
    const fs::path tmp = full->string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), std::streamsize(text.size()));
        if (!out) return false;
    }
    fs::rename(tmp, *full, ec);  // whole file or nothing
    return !ec;
}

std::vector<std::string> FileRoot::List(std::string_view folder) const {
    std::vector<std::string> out;
    // Resolve refuses an empty path, so the root folder itself is handled here.
    const auto full = folder.empty() ? std::optional<fs::path>(root_) : Resolve(folder);
    std::error_code ec;
    if (!full || !fs::is_directory(*full, ec)) return out;
    for (const auto& entry : fs::directory_iterator(*full, ec))
        if (entry.is_regular_file(ec))
            out.push_back((fs::path(folder) / entry.path().filename()).generic_string());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
