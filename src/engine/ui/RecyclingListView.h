#pragma once
// A long vertical list that only builds the items in view. Items are made on demand by the provider for
// their index; the provider takes an item from NewItem(templateName), which reuses an item of that
// template scrolled out of view, or copies the template. Items that leave the view go back to their
// template's pool (deactivated). Works with a ScrollRect on the same node (drag, glide, clamping); its
// content is the list's content, hung from the viewport's top: content anchoredPosition.y is how far
// the list is scrolled down.
//
// Item heights are the items' rectangle heights, learnt when built; an item not built yet counts as tall
// as the first item built (defaultItemHeight before any).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class ScrollRect;
class RectTransform;

class RecyclingListView : public ComponentT<RecyclingListView> {
public:
    using Provider = std::function<Node*(RecyclingListView& list, int index)>;

    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float defaultItemHeight = 100.0f;
    float buffer = 0.0f; // build this far above and below the view too
    NodeId contentNode;  // unset: the content of the ScrollRect on this node

    // Sets the item count and provider, scrolls to the top and builds the items in view.
    void Init(int count, Provider provider);
    bool initialized() const { return static_cast<bool>(provider_); }
    int itemCount() const { return count_; }
    // Changes the count keeping the scroll position (clamped); built items past the end are recycled.
    void SetItemCount(int count);

    // For the provider: a ready item of the named template under the content (active). Templates are
    // looked up among the content's direct children, then in the prefab registry.
    // Unknown name: null and an error line.
    Node* NewItem(const std::string& templateName);

    // Scrolls at once so that the item's top stands `offset` units below the viewport's top (clamped to
    // the list's ends), then builds what is in view.
    void MoveToIndex(int index, float offset = 0.0f);
    // The same, gliding there over `duration` seconds (0: at once). A drag cancels the glide.
    void ScrollToIndex(int index, float offset, float duration);
    bool isScrollingToIndex() const { return gliding_; }

    // The provider runs again for every built index (items go back to the pools first, so it gets them
    // back from NewItem).
    void RefreshBuiltItems();
    // Built items in index order.
    std::vector<std::pair<int, Node*>> BuiltItems() const;
    Node* ItemAt(int index) const;
    Node* content() const;
    ScrollRect* scrollRect() const;
    // Top of an item below the content's top, with the heights known so far.
    float ItemTop(int index) const;
    float ContentHeight() const;
    // How far the list is scrolled down.
    float scrollPosition() const;
    // Items made by copying a template so far (reuse does not count).
    int createdCount() const { return created_; }

    // Brings the built items in line with the scroll position (LateUpdate does it every frame).
    void Refresh();
    void LateUpdate() override;
    void RemapRefs(const NodeMap& map) override;

    float HeightOf(int index) const;

private:
    struct Built {
        int index;
        NodeId node;
    };
    RectTransform* ContentRect() const;
    float ViewHeight() const;
    float MaxScroll() const;
    void SetScroll(float s);
    void Recycle(NodeId id);
    bool BuildIndex(int index);
    bool IsBuilt(int index) const;
    void Place(Node& item, int index);
    bool LayOut();
    Node* FindTemplate(const std::string& name) const;

    Provider provider_;
    int count_ = 0;
    std::vector<float> heights_; // learnt heights
    std::vector<char> known_;    // whether heights_[i] was learnt
    bool learnt_ = false;
    float learntHeight_ = 0;   // the estimate for items not built yet
    std::vector<Built> built_; // index order
    std::unordered_map<std::string, std::vector<NodeId>> pool_;
    std::unordered_map<uint64_t, std::string> templateOf_; // item node -> template name
    int created_ = 0;
    bool refreshing_ = false;

    bool gliding_ = false;
    int glideIndex_ = 0;
    float glideOffset_ = 0, glideFrom_ = 0, glideTime_ = 0, glideDuration_ = 0;
};

} // namespace engine::ui
