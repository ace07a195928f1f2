/*
 * Shows a long list while building nodes only for the items in or near view. LateUpdate advances a
 * glide and calls Refresh, which repeats LayOut until the estimated item height settles. LayOut
 * derives the range from the scroll position, recycles what lies outside, asks the provider for
 * what is missing and places the items. A provider gets its nodes from NewItem, which reuses
 * pooled ones of the same template. The scroll position is the content's anchoredPosition.y, so
 * gliding and MoveToIndex work by moving the content. Init must come first, as it supplies the
 * provider.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

namespace {

constexpr int kLayoutPasses = 4; // heights learnt while building can move items; settle in a few passes

// The generation is part of the key, so a reused index doesn't find the old node's entry.
// RemapRefs unpacks the same layout.
uint64_t Key(NodeId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

} // namespace

ScrollRect* RecyclingListView::scrollRect() const {
    return node() ? node()->GetComponent<ScrollRect>() : nullptr;
}

Node* RecyclingListView::content() const {
    if (contentNode.valid())
        return world().Resolve(contentNode);
    ScrollRect* sr = scrollRect();
    return sr ? sr->contentNode() : nullptr;
}

RectTransform* RecyclingListView::ContentRect() const {
    Node* c = content();
    return c ? c->GetComponent<RectTransform>() : nullptr;
}

float RecyclingListView::ViewHeight() const {
    ScrollRect* sr = scrollRect();
    RectTransform* view = sr ? sr->viewRect() : (node() ? node()->GetComponent<RectTransform>() : nullptr);
    return view ? view->size().y : 0.0f;
}

// A measured height stays known after its item is recycled. Other items take the height of the
// first one built or, before that, defaultItemHeight. Index -1 is out of range by design: LayOut
// uses it to read the bare estimate.
float RecyclingListView::HeightOf(int index) const {
    if (index >= 0 && index < count_ && known_[static_cast<size_t>(index)])
        return heights_[static_cast<size_t>(index)];
    return learnt_ ? learntHeight_ : defaultItemHeight;
}

// Sums everything above, so the cost grows with the index. With paddingTop 10, spacing 5 and
// heights of 40, item 2 starts at 10 + 45 + 45 = 100.
float RecyclingListView::ItemTop(int index) const {
    float top = paddingTop;
    const int n = std::clamp(index, 0, count_);
    for (int i = 0; i < n; ++i)
        top += HeightOf(i) + spacing;
    return top;
}

float RecyclingListView::ContentHeight() const {
    if (count_ == 0)
        return paddingTop + paddingBottom;
    // ItemTop(count_) counts a spacing after the last item, which is taken off again. Three items
    // of 40 with spacing 5 and paddings of 10 give 145 - 5 + 10 = 150.
    return ItemTop(count_) - spacing + paddingBottom;
}

float RecyclingListView::MaxScroll() const {
    return std::max(0.0f, ContentHeight() - ViewHeight());
}

float RecyclingListView::scrollPosition() const {
    RectTransform* crt = ContentRect();
    return crt ? crt->anchoredPosition().y : 0.0f;
}

void RecyclingListView::SetScroll(float s) {
    RectTransform* crt = ContentRect();
    if (!crt)
        return;
    const Vec2 a = crt->anchoredPosition();
    // Skipping an unchanged value saves a sync of the whole subtree.
    if (a.y != s)
        crt->SetAnchoredPosition({a.x, s});
}

void RecyclingListView::Init(int count, Provider provider) {
    for (const Built& b : built_)
        Recycle(b.node);
    built_.clear();
    provider_ = std::move(provider);
    count_ = std::max(0, count);
    heights_.assign(static_cast<size_t>(count_), 0.0f);
    known_.assign(static_cast<size_t>(count_), 0);
    learnt_ = false;
    gliding_ = false;
    if (RectTransform* crt = ContentRect()) {
        // Hung from the viewport's top across its width.
        crt->SetAnchors({0, 1}, {1, 1});
        // With anchors and pivot at the top edge, y is 0 at the start of the list and grows as the
        // content moves up.
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, crt->sizeDelta().y});
        crt->SetAnchoredPosition({0, 0});
    } else {
        Log::Error("RecyclingListView on '{}': no content node", node() ? node()->name() : std::string());
    }
    if (ScrollRect* sr = scrollRect())
        sr->StopMovement();
    Refresh();
}

// Measured heights and built items below the new count are kept as they are, so this suits changes
// at the end of the list. If the data behind built items changed, call RefreshBuiltItems too.
void RecyclingListView::SetItemCount(int count) {
    count_ = std::max(0, count);
    heights_.resize(static_cast<size_t>(count_), 0.0f);
    known_.resize(static_cast<size_t>(count_), 0);
    std::erase_if(built_, [&](const Built& b) {
        if (b.index < count_)
            return false;
        Recycle(b.node);
        return true;
    });
    // A shorter list may end above the old position, where LayOut would find nothing to build.
    SetScroll(std::min(scrollPosition(), MaxScroll()));
    Refresh();
}

Node* RecyclingListView::FindTemplate(const std::string& name) const {
    if (Node* c = content()) {
        for (int i = 0; i < c->childCount(); ++i) {
            Node* ch = c->child(i);
            // Items made by NewItem sit under the same content node and may bear the template's
            // name; passing over them keeps an item in use from being copied as the template.
            if (ch->name() == name && !templateOf_.contains(Key(ch->id())))
                return ch;
        }
    }
    return nullptr;
}

Node* RecyclingListView::NewItem(const std::string& templateName) {
    auto& pool = pool_[templateName];
    // A pooled node may have been destroyed meanwhile, so ids are dropped until one resolves.
    while (!pool.empty()) {
        const NodeId id = pool.back();
        pool.pop_back();
        if (Node* n = world().Resolve(id)) {
            n->SetActive(true);
            return n;
        }
    }
    Node* parent = content();
    Node* made = nullptr;
    // A child of the content node goes before a prefab of the same name.
    if (Node* t = FindTemplate(templateName)) {
        made = world().prefabs().Instantiate(*t, parent);
    } else if (world().prefabs().Has(templateName)) {
        made = world().prefabs().Instantiate(templateName, parent);
    }
    if (!made) {
        Log::Error("RecyclingListView on '{}': no item template '{}'", node()->name(), templateName);
        return nullptr;
    }
    made->SetActive(true);
    templateOf_[Key(made->id())] = templateName;
    ++created_;
    return made;
}

void RecyclingListView::Recycle(NodeId id) {
    Node* n = world().Resolve(id);
    if (!n)
        return;
    const auto it = templateOf_.find(Key(id));
    if (it == templateOf_.end()) {
        // Not made by NewItem: nothing to pool it in.
        world().Destroy(n);
        return;
    }
    // The node stays under the content and keeps its templateOf_ entry, so it can go through the
    // pool again and again.
    n->SetActive(false);
    pool_[it->second].push_back(id);
}

// The index must be in range and not built yet, as no duplicate check is made. Without an item the
// height stays an estimate, and the next LayOut that has the index in view asks again.
bool RecyclingListView::BuildIndex(int index) {
    Node* item = provider_(*this, index);
    if (!item) {
        Log::Error("RecyclingListView on '{}': the provider gave no item for index {}", node()->name(),
                   index);
        return false;
    }
    if (content() && item->parent() != content())
        item->SetParent(content(), false);
    // Keeps built_ sorted by index, which this search relies on.
    const auto pos = std::lower_bound(built_.begin(), built_.end(), index,
                                      [](const Built& b, int i) { return b.index < i; });
    built_.insert(pos, {index, item->id()});
    const float h = AddRect(*item).size().y;
    // Read before the new height is stored, since HeightOf would return that one afterwards.
    const float before = HeightOf(index);
    heights_[static_cast<size_t>(index)] = h;
    known_[static_cast<size_t>(index)] = 1;
    if (!learnt_) {
        // The first item built sets the estimate for every item not built yet.
        learnt_ = true;
        learntHeight_ = h;
        return std::abs(h - before) > 0.01f;
    }
    return false;
}

bool RecyclingListView::IsBuilt(int index) const {
    return std::any_of(built_.begin(), built_.end(), [index](const Built& b) { return b.index == index; });
}

// Hangs the item from the content's top, so its y is minus ItemTop; the horizontal layout stays as
// it was. Each setter syncs the item's subtree, so it is called only for a value that differs.
void RecyclingListView::Place(Node& item, int index) {
    RectTransform& rt = AddRect(item);
    const Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot();
    if (amin.y != 1 || amax.y != 1)
        rt.SetAnchors({amin.x, 1}, {amax.x, 1});
    if (pivot.y != 1)
        rt.SetPivot({pivot.x, 1});
    const Vec2 a = rt.anchoredPosition();
    const float y = -ItemTop(index);
    if (a.y != y)
        rt.SetAnchoredPosition({a.x, y});
}

bool RecyclingListView::LayOut() {
    RectTransform* crt = ContentRect();
    if (!crt)
        return false;
    const float estimateBefore = HeightOf(-1);
    const float s = scrollPosition();
    // A scroll of 300, a view of 200 and a buffer of 50 cover 250 to 550.
    const float lo = s - buffer, hi = s + ViewHeight() + buffer;

    // The first item reaching into view, with the heights known so far.
    int first = 0;
    float top = paddingTop;
    while (first < count_ && top + HeightOf(first) <= lo) {
        top += HeightOf(first) + spacing;
        ++first;
    }
    int estimatedLast = first;
    for (float t = top; estimatedLast < count_ && t < hi; ++estimatedLast)
        t += HeightOf(estimatedLast) + spacing;

    // Out-of-view items go back to their pools first, so building the new ones can reuse them.
    auto recycleOutside = [&](int from, int to) {
        std::erase_if(built_, [&](const Built& b) {
            // An entry whose node was destroyed elsewhere is dropped too, so the loop below builds
            // it again.
            const bool keep = b.index >= from && b.index < to && world().Resolve(b.node);
            if (!keep)
                Recycle(b.node);
            return !keep;
        });
    };
    recycleOutside(first, estimatedLast);
    // Walks the range again from the first item's top, now with real heights as items are built.
    // It may end before or after the estimated last item, so the second recycling uses the new
    // end.
    int last = first;
    for (; last < count_ && top < hi; ++last) {
        if (!IsBuilt(last))
            BuildIndex(last);
        top += HeightOf(last) + spacing;
    }
    recycleOutside(first, last);

    const float height = ContentHeight();
    if (std::abs(crt->size().y - height) > 0.01f)
        crt->SetSize(1, height);
    // Every built item is placed again, because a height learnt above it shifts its top.
    for (const Built& b : built_) {
        if (Node* n = world().Resolve(b.node))
            Place(*n, b.index);
    }
    // A new estimate moves the items before the first one: look again.
    return std::abs(HeightOf(-1) - estimateBefore) > 0.01f;
}

void RecyclingListView::Refresh() {
    // A provider may call back into the list during LayOut; the flag stops a nested layout.
    if (!provider_ || refreshing_)
        return;
    refreshing_ = true;
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        if (!LayOut())
            break;
    }
    refreshing_ = false;
}

void RecyclingListView::MoveToIndex(int index, float offset) {
    gliding_ = false;
    if (count_ == 0)
        return;
    const int i = std::clamp(index, 0, count_ - 1);
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        // Heights learnt by Refresh can move the item, so the target is worked out again until it
        // agrees with the position. An item near the end can't reach the top: at 900 in a content
        // of 1000 with a view of 200, the scroll stops at 800.
        const float want = std::clamp(ItemTop(i) - offset, 0.0f, MaxScroll());
        if (pass > 0 && std::abs(want - scrollPosition()) < 0.01f)
            break;
        SetScroll(want);
        Refresh();
    }
    if (ScrollRect* sr = scrollRect())
        sr->StopMovement();
}

void RecyclingListView::ScrollToIndex(int index, float offset, float duration) {
    // Sending zero durations to MoveToIndex also keeps LateUpdate from dividing by zero.
    if (duration <= 0 || count_ == 0) {
        MoveToIndex(index, offset);
        return;
    }
    gliding_ = true;
    glideIndex_ = std::clamp(index, 0, count_ - 1);
    glideOffset_ = offset;
    glideFrom_ = scrollPosition();
    glideTime_ = 0;
    glideDuration_ = duration;
}

void RecyclingListView::RefreshBuiltItems() {
    if (!provider_)
        return;
    // The indexes are copied because BuildIndex fills built_ anew. All items are recycled before
    // any is rebuilt, and a pool gives back its latest entry first, so an index may get a
    // different node than before.
    std::vector<int> indexes;
    for (const Built& b : built_) {
        indexes.push_back(b.index);
        Recycle(b.node);
    }
    built_.clear();
    for (int i : indexes)
        BuildIndex(i);
    Refresh();
}

std::vector<std::pair<int, Node*>> RecyclingListView::BuiltItems() const {
    std::vector<std::pair<int, Node*>> out;
    for (const Built& b : built_) {
        if (Node* n = world().Resolve(b.node))
            out.emplace_back(b.index, n);
    }
    return out;
}

Node* RecyclingListView::ItemAt(int index) const {
    for (const Built& b : built_) {
        if (b.index == index)
            return world().Resolve(b.node);
    }
    return nullptr;
}

void RecyclingListView::LateUpdate() {
    if (gliding_) {
        ScrollRect* sr = scrollRect();
        // A drag ends the glide where it stands.
        if (sr && sr->isDragging()) {
            gliding_ = false;
        } else {
            glideTime_ += Time::deltaTime();
            const float t = std::min(1.0f, glideTime_ / glideDuration_);
            // Fast start, slow end: at half the time this is 1 - 0.25 = 0.75 of the way.
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            // Computed each frame, since heights learnt on the way can move the item.
            const float target = std::clamp(ItemTop(glideIndex_) - glideOffset_, 0.0f, MaxScroll());
            SetScroll(Lerp(glideFrom_, target, eased));
            if (sr)
                sr->StopMovement();
            if (t >= 1.0f)
                gliding_ = false;
        }
    }
    // Runs even without a glide, as the content can be moved without the list being told.
    Refresh();
}

void RecyclingListView::RemapRefs(const NodeMap& map) {
    contentNode = map.Map(contentNode);
    for (Built& b : built_)
        b.node = map.Map(b.node);
    for (auto& [name, ids] : pool_) {
        for (NodeId& id : ids)
            id = map.Map(id);
    }
    // The keys hold node ids, so each entry needs a new key; a second map avoids changing the one
    // being walked.
    std::unordered_map<uint64_t, std::string> remapped;
    for (const auto& [key, name] : templateOf_) {
        const NodeId id{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
        remapped[Key(map.Map(id))] = name;
    }
    templateOf_ = std::move(remapped);
}

} // namespace engine::ui
