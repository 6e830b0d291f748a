#pragma once

namespace pw {

// What the main window holds and has not yet written, shared by the canvas
// and the side panels: the open image's areas, the shown action, the open
// window's panel changes, the boxes dragged on the canvas, and whether the
// program itself is filling fields (then change events do nothing).
struct PendingEdits {
    bool AreasChanged = false;
    bool ActionChanged = false;
    bool WindowChanged = false;
    bool AreaMoved = false;      // an area box was moved or resized (Select Areas)
    bool InstanceMoved = false;  // an instance box was moved (Select Images)
    bool Updating = false;
};

// Sets Updating for its lifetime and puts the earlier value back, also when
// a failing command leaves early: a stuck flag would ignore every later edit.
class UpdatingScope {
public:
    explicit UpdatingScope(PendingEdits &edits) : m_edits(edits), m_before(edits.Updating) { edits.Updating = true; }
    ~UpdatingScope() { m_edits.Updating = m_before; }
    UpdatingScope(const UpdatingScope &) = delete;
    UpdatingScope &operator=(const UpdatingScope &) = delete;

private:
    PendingEdits &m_edits;
    bool m_before;
};

} // namespace pw
