/*
 * Turns reported and scripted input events into one state that stays constant between BeginFrame
 * calls. The On... methods only append to a queue, and the Script... methods file events into
 * per-frame buckets. BeginFrame clears what lasts a single frame, then runs that frame's bucket
 * and the queue through Apply, and the getters read the result. An event is therefore invisible
 * until the next BeginFrame. All of it lives in gInput without a lock, so feeding and reading have
 * to be kept on one thread or synchronised by the caller.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {

// Indexed by the numeric value of Key, so the order must match the enum exactly. A key added to
// the enum without a name here would still compile, shifting later names or leaving an empty one
// at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",    "Space",     "Enter",      "Escape",      "Backspace",
    "Tab",     "Delete",    "Insert",     "Home",        "End",
    "PageUp",  "PageDown",  "Left",       "Right",       "Up",
    "Down",    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "A",          "B",           "C",
    "D",       "E",         "F",          "G",           "H",
    "I",       "J",         "K",          "L",           "M",
    "N",       "O",         "P",          "Q",           "R",
    "S",       "T",         "U",          "V",           "W",
    "X",       "Y",         "Z",          "Num0",        "Num1",
    "Num2",    "Num3",      "Num4",       "Num5",        "Num6",
    "Num7",    "Num8",      "Num9",       "F1",          "F2",
    "F3",      "F4",        "F5",         "F6",          "F7",
    "F8",      "F9",        "F10",        "F11",         "F12",
    "F13",     "F14",       "F15"};

// One record for every kind of event; type tells which fields count. A scroll event carries its
// delta in position.
struct Event {
    enum class Type { Pointer, Key, Text, Scroll } type;
    PointerEvent pointer = PointerEvent::Move;
    Vec2 position;
    Key key = Key::None;
    bool down = false;
    std::string text;
};

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

struct InputState {
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointerPos;
    // held lasts across frames, while down and up mark changes within the current frame only.
    std::array<bool, kKeyCount> held{}, down{}, up{};
    std::string text;
    Vec2 scroll;
    std::vector<Event> queued;
    std::deque<std::vector<Event>> scripted; // [0] applies at the next BeginFrame
    std::function<bool(Vec2)> hitTest;
};
InputState gInput;
const bool gInputKept = ProcessState::Register(
    "engine::Input", [] { gInput = InputState{}; }, ResetOrder::kEngine);

// Maps values outside the enum to slot 0, the slot of Key::None, so array access stays in bounds.
// Callers treat 0 as "no key".
size_t Index(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyCount ? i : 0;
}

// Edges are set only when the held state really changes. A repeated key-down from auto-repeat
// gives no second press, and a release without a press gives no up edge. Down followed by up in
// one batch leaves both edges set and held false.
void Apply(const Event& e) {
    switch (e.type) {
    case Event::Type::Pointer:
        // Taken from every pointer event, including a down or up that is otherwise ignored, so the
        // last event of the frame decides the position.
        gInput.pointerPos = e.position;
        if (e.pointer == PointerEvent::Down && !gInput.pointerHeld) {
            gInput.pointerHeld = true;
            gInput.pointerDown = true;
        } else if (e.pointer == PointerEvent::Up && gInput.pointerHeld) {
            gInput.pointerHeld = false;
            gInput.pointerUp = true;
        }
        break;
    case Event::Type::Key: {
        size_t i = Index(e.key);
        if (i == 0)
            break;
        if (e.down && !gInput.held[i]) {
            gInput.held[i] = true;
            gInput.down[i] = true;
        } else if (!e.down && gInput.held[i]) {
            gInput.held[i] = false;
            gInput.up[i] = true;
        }
        break;
    }
    case Event::Type::Text:
        // Appended, since several text events may arrive in one frame; scroll deltas add up in the
        // same way.
        gInput.text += e.text;
        break;
    case Event::Type::Scroll:
        gInput.scroll += e.position;
        break;
    }
}

// Grows the script with empty buckets up to the wanted frame: with one bucket present, frame 3
// makes four. Negative frames count as 0. Use the reference at once, before the deque is resized
// or popped.
std::vector<Event>& ScriptBucket(int frame) {
    size_t f = static_cast<size_t>(std::max(0, frame));
    if (gInput.scripted.size() <= f)
        gInput.scripted.resize(f + 1);
    return gInput.scripted[f];
}

Event PointerEv(PointerEvent p, Vec2 pos) {
    return Event{Event::Type::Pointer, p, pos, Key::None, false, {}};
}
Event KeyEv(Key k, bool down) {
    return Event{Event::Type::Key, PointerEvent::Move, {}, k, down, {}};
}

} // namespace

std::string_view KeyName(Key key) {
    return kKeyNames[Index(key)];
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 because "None" and an unknown name give the same result anyway.
    for (size_t i = 1; i < kKeyCount; ++i) {
        if (kKeyNames[i] == name)
            return static_cast<Key>(i);
    }
    return Key::None;
}

bool Input::GetPointerDown() {
    return gInput.pointerDown;
}
bool Input::GetPointerUp() {
    return gInput.pointerUp;
}
bool Input::GetPointer() {
    return gInput.pointerHeld;
}
Vec2 Input::PointerPosition() {
    return gInput.pointerPos;
}
bool Input::GetKey(Key key) {
    return Index(key) != 0 && gInput.held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return Index(key) != 0 && gInput.down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return Index(key) != 0 && gInput.up[Index(key)];
}
const std::string& Input::TextInput() {
    return gInput.text;
}
Vec2 Input::ScrollDelta() {
    return gInput.scroll;
}

bool Input::IsPointerOverUI() {
    return IsOverUI(gInput.pointerPos);
}
bool Input::IsOverUI(Vec2 screenPos) {
    // Calling an empty std::function throws, hence the test before the call.
    return gInput.hitTest && gInput.hitTest(screenPos);
}
void Input::SetUiHitTest(std::function<bool(Vec2)> hitTest) {
    gInput.hitTest = std::move(hitTest);
}

void Input::OnPointer(PointerEvent event, Vec2 screenPos) {
    gInput.queued.push_back(PointerEv(event, screenPos));
}
void Input::OnKey(Key key, bool down) {
    gInput.queued.push_back(KeyEv(key, down));
}
void Input::OnText(std::string_view utf8) {
    gInput.queued.push_back(
        Event{Event::Type::Text, PointerEvent::Move, {}, Key::None, false, std::string(utf8)});
}
void Input::OnScroll(Vec2 delta) {
    gInput.queued.push_back(Event{Event::Type::Scroll, PointerEvent::Move, delta, Key::None, false, {}});
}

void Input::BeginFrame() {
    // Held keys, the held pointer and its position are left alone here, as they carry over until
    // an event changes them.
    gInput.pointerDown = gInput.pointerUp = false;
    gInput.down.fill(false);
    gInput.up.fill(false);
    gInput.text.clear();
    gInput.scroll = {};
    // Scripted events of this frame come first, then whatever the platform reported.
    std::vector<Event> events;
    if (!gInput.scripted.empty()) {
        events = std::move(gInput.scripted.front());
        // An empty bucket is popped too, since each call must bring the later buckets one frame
        // closer.
        gInput.scripted.pop_front();
    }
    events.insert(events.end(), std::make_move_iterator(gInput.queued.begin()),
                  std::make_move_iterator(gInput.queued.end()));
    gInput.queued.clear();
    for (const Event& e : events)
        Apply(e);
}

void Input::Reset() {
    // Also drops the UI hit test, so it has to be installed again afterwards.
    gInput = InputState{};
}

void Input::ScriptPointer(int frame, PointerEvent event, Vec2 screenPos) {
    ScriptBucket(frame).push_back(PointerEv(event, screenPos));
}
void Input::ScriptKey(int frame, Key key, bool down) {
    ScriptBucket(frame).push_back(KeyEv(key, down));
}
void Input::ScriptText(int frame, std::string utf8) {
    ScriptBucket(frame).push_back(
        Event{Event::Type::Text, PointerEvent::Move, {}, Key::None, false, std::move(utf8)});
}
void Input::ScriptTap(Vec2 screenPos, int frame) {
    // Down and up lie in different frames, so GetPointer reads true in between, which a tap within
    // one frame would never show.
    ScriptPointer(frame, PointerEvent::Down, screenPos);
    ScriptPointer(frame + 1, PointerEvent::Up, screenPos);
}
void Input::ScriptKeyPress(Key key, int frame) {
    ScriptKey(frame, key, true);
    ScriptKey(frame + 1, key, false);
}
void Input::ScriptDrag(Vec2 from, Vec2 to, int steps, int frame) {
    // With no steps the loop is skipped, which also avoids dividing by zero, and the release comes
    // in the next frame. Four steps from (0, 0) to (100, 0) at frame 0 press in frame 0, move to x
    // = 25, 50, 75 and 100 in frames 1 to 4, and release in frame 5.
    steps = std::max(0, steps);
    ScriptPointer(frame, PointerEvent::Down, from);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        ScriptPointer(frame + i, PointerEvent::Move, from + (to - from) * t);
    }
    ScriptPointer(frame + steps + 1, PointerEvent::Up, to);
}
bool Input::HasScriptedEvents() {
    // Buckets that merely pad the way to a later frame are empty and do not count, so the script's
    // length alone would not answer this.
    return std::any_of(gInput.scripted.begin(), gInput.scripted.end(),
                       [](const auto& b) { return !b.empty(); });
}

} // namespace engine
