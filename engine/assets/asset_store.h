// Assets loaded by name: JSON documents under the assets folder ("Prefabs/Obj_Box.json",
// "UI/Page_Levelup.json"), parsed once and shared. Owners hold a ResLoader and release what they loaded when
// they go.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/file_root.h"
#include "engine/core/json_fields.h"

namespace eng {

class AssetStore {
  public:
    AssetStore() = default;
    explicit AssetStore(FileRoot root) : root_(std::move(root)) {}
    void SetRoot(FileRoot root) {
        root_ = std::move(root);
        cache_.clear();
    }
    const FileRoot& root() const { return root_; }

    // The parsed document at a relative path, or nullptr (logged) when missing or malformed.
    std::shared_ptr<const Json> LoadJson(const std::string& relative);
    // Releases documents nobody holds any more.
    void Trim();
    size_t cachedCount() const { return cache_.size(); }

  private:
    FileRoot root_;
    std::map<std::string, std::shared_ptr<const Json>> cache_;
};

// Per-owner loader: keeps what its owner loaded alive until Release.
class ResLoader {
  public:
    explicit ResLoader(AssetStore& store) : store_(&store) {}
    std::shared_ptr<const Json> LoadJson(const std::string& relative) {
        auto doc = store_->LoadJson(relative);
        if (doc) held_.push_back(doc);
        return doc;
    }
    void Release() { held_.clear(); }
    size_t heldCount() const { return held_.size(); }

  private:
    AssetStore* store_;
    std::vector<std::shared_ptr<const Json>> held_;
};

}  // namespace eng
