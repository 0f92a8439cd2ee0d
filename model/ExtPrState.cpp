/*
 * Works out the state of each object id from a hidden map, a selection map and a flag that says
 * whether the selection is a plain choice or the active set. Between calls no id is both hidden
 * and selected, and the flag is cleared only over a non-empty selection; the derived states and
 * counts rest on both rules. Edits of these maps end in notifyChange, which drops the signal while
 * a block is open. createSignalBlocker takes snapshots for the outermost block, and endSignalBlock
 * compares them with the present state to decide what to send.
 */
#include "model/ExtPrState.h"

#include "framework/BundleExtObject.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ParallelSlices.h"

#include <algorithm>

ExtPrState::ExtPrState(ExtObject *owner)
    : ExtPrBase<ExtPrState>(owner)
{}

ExtPrState::~ExtPrState() = default;

// The hidden map is asked first, so hidden wins over any selection. An id in no map is Basic
// unless an active set exists, which turns the rest Inactive: with {3, 5} active and 3 current, 3
// is OperatedActive, 5 is Active and 8 is Inactive. Unknown ids are not detected.
Object3dUtils::Object3dState ExtPrState::stateOfId(miid_t id) const
{
    if (m_hidden.contains(id))
        return Object3dUtils::O3DStateHidden;
    if (m_selection.contains(id)) {
        if (m_plainSelection)
            return Object3dUtils::O3DStateChoice;
        if (m_current && m_current->id() == id)
            return Object3dUtils::O3DStateOperatedActive;
        return Object3dUtils::O3DStateActive;
    }
    if (m_plainSelection || m_selection.isEmpty())
        return Object3dUtils::O3DStateBasic;
    return Object3dUtils::O3DStateInactive;
}

Object3dUtils::Object3dState ExtPrState::stateOf(const ObjectShared &object) const
{
    return object ? stateOfId(object->id()) : Object3dUtils::O3DStateUndef;
}

bool ExtPrState::hasState(const ObjectShared &object, int mask) const
{
    return (stateOf(object) & mask) != 0;
}

bool ExtPrState::isActive(const ObjectShared &object) const
{
    return hasState(object, Object3dUtils::O3DStateActive);
}

bool ExtPrState::haveActive() const
{
    return !m_plainSelection && !m_selection.isEmpty();
}

bool ExtPrState::haveSelected() const
{
    return m_plainSelection && !m_selection.isEmpty();
}

bool ExtPrState::isCurrentSelected() const
{
    return m_current && m_selection.contains(m_current->id());
}

bool ExtPrState::isSelectable(const ObjectShared &object) const
{
    return object && !m_unselectable.contains(object->id());
}

// The reference points at a member, so it outlives the call, but it shows the live selection: a
// caller that selects or deselects while walking it must take a copy first.
const ExtPrState::IdMap &ExtPrState::activeObjects() const
{
    return haveActive() ? m_selection : m_empty;
}

ExtPrState::ObjectShared ExtPrState::currentObject() const
{
    return m_current;
}

bool ExtPrState::anyInState(int mask, int objectCount) const
{
    // Adding the two sizes counts no object twice, as hidden and selected ids do not overlap: with
    // 10 objects, 3 selected and 2 hidden, 5 < 10 shows that some are left over, Basic under a
    // plain choice and Inactive under an active set.
    const int chosenOrHidden = m_selection.size() + m_hidden.size();
    if ((mask & Object3dUtils::O3DStateChoice) && m_plainSelection && !m_selection.isEmpty())
        return true;
    if ((mask & Object3dUtils::O3DStateActive) && !m_plainSelection && !m_selection.isEmpty())
        return true;
    if ((mask & Object3dUtils::O3DStateOpOperate) && isCurrentSelected())
        return true;
    if ((mask & Object3dUtils::O3DStateHidden) && !m_hidden.isEmpty())
        return true;
    if ((mask & Object3dUtils::O3DStateBasic) && m_plainSelection && chosenOrHidden < objectCount)
        return true;
    return (mask & Object3dUtils::O3DStateInactive) && !m_plainSelection
           && chosenOrHidden < objectCount && !m_selection.isEmpty();
}

namespace {

// A state test costs a few map look-ups: a couple of thousand ids are tested sooner than a
// pool thread wakes.
constexpr SliceSizes kSlices{256, 2048};

} // namespace

MiIdList ExtPrState::idsInState(const MiIdList &ids, int state) const
{
    switch (state) {
    case Object3dUtils::O3DStateBasic:
        return blockingFilteredInSlices(ids, kSlices, ChkBasic(this));
    case Object3dUtils::O3DStateInactive:
        return blockingFilteredInSlices(ids, kSlices, ChkInactive(this));
    case Object3dUtils::O3DStateMaskWoHidden:
        return blockingFilteredInSlices(ids, kSlices, ChkNoHidden(this));
    case Object3dUtils::O3DStateOpSelectable:
        return blockingFilteredInSlices(ids, kSlices, ChkSelectable(this));
    case Object3dUtils::O3DStateChoice:
        return m_plainSelection ? m_selection.keys() : MiIdList();
    case Object3dUtils::O3DStateActive:
        return m_plainSelection ? MiIdList() : m_selection.keys();
    case Object3dUtils::O3DStateHidden:
        return m_hidden.keys();
    default:
        return {};
    }
}

// True means the object was neither null nor hidden, not that it was added: an unselectable one
// also gives true. With {3, 5} active, selecting 7 leaves the plain choice {7}, or an empty one if
// 7 is unselectable.
bool ExtPrState::select(const ObjectShared &object)
{
    if (!object || m_hidden.contains(object->id()))
        return false;
    if (m_plainSelection && m_selection.contains(object->id()))
        return true;
    // Selecting always leaves a plain choice: an active set is replaced, also when the
    // object itself is not taken in. The flag is back before the current object is dropped,
    // so that no handler of that signal sees a cleared flag over an empty selection.
    bool changed = false;
    const bool dissolve = haveActive();
    if (dissolve)
        m_selection.clear();
    if (!m_plainSelection) {
        m_plainSelection = true;
        changed = true;
    }
    if (dissolve) {
        changed = true;
        clearCurrent();
    }
    if (isSelectable(object)) {
        m_selection.insert(object->id(), object);
        changed = true;
    }
    if (changed)
        notifyChange(SetsChanged);
    return true;
}

// One null entry refuses the whole list before anything changes. Without a signal block, every
// select that changes something sends its own signal.
bool ExtPrState::selectObjects(const QList<ObjectShared> &objects)
{
    if (objects.isEmpty() || objects.contains(ObjectShared()))
        return false;
    bool any = false;
    // select stands on the left so that it runs for each object; with any first, the short circuit
    // would skip the rest after the first success.
    for (const ObjectShared &object : objects)
        any = select(object) || any;
    return any;
}

bool ExtPrState::deselect(const ObjectShared &object)
{
    if (!object) {
        if (m_selection.isEmpty())
            return false;
        m_selection.clear();
        m_plainSelection = true;
        notifyChange(SetsChanged);
        return true;
    }
    // Asked first: removing detaches a set that a signal blocker's snapshot shares, which
    // copies it whole even when the object is not in it.
    if (!m_selection.contains(object->id()) || m_selection.remove(object->id()) == 0)
        return false;
    // Otherwise the cleared flag would stand over an empty selection, and anyInState would report
    // no Basic objects.
    if (m_selection.isEmpty())
        m_plainSelection = true;
    notifyChange(SetsChanged);
    return true;
}

bool ExtPrState::unhide(const ObjectShared &object)
{
    if (!object) {
        if (m_hidden.isEmpty())
            return false;
        m_hidden.clear();
    } else if (!m_hidden.contains(object->id()) || m_hidden.remove(object->id()) == 0) {
        return false;
    }
    notifyChange(SetsChanged);
    return true;
}

// Only bars later select calls and the OpSelectable query; an object that is selected already
// stays selected, and no signal is sent.
bool ExtPrState::addUnselectable(const ObjectShared &object)
{
    if (!object)
        return false;
    m_unselectable.insert(object->id(), object);
    return true;
}

bool ExtPrState::removeUnselectable(const ObjectShared &object)
{
    if (!object) {
        if (m_unselectable.isEmpty())
            return false;
        m_unselectable.clear();
        return true;
    }
    return m_unselectable.contains(object->id()) && m_unselectable.remove(object->id()) != 0;
}

bool ExtPrState::setCurrent(const ObjectShared &object)
{
    if (!object || object == m_current)
        return false;
    m_current = object;
    notifyChange(CurrentChanged);
    return true;
}

bool ExtPrState::setCurrentIfActive(const ObjectShared &object)
{
    return isActive(object) && setCurrent(object);
}

bool ExtPrState::clearCurrent()
{
    if (!m_current)
        return false;
    m_current.reset();
    notifyChange(CurrentChanged);
    return true;
}

// The maps and m_current hold shared pointers and so keep objects alive; the snapshots of an open
// signal block hold theirs until that block ends.
bool ExtPrState::forget(const ObjectShared &object)
{
    if (!object) {
        bool changed = unhide(nullptr);
        changed = clearCurrent() || changed;
        changed = deselect(nullptr) || changed;
        changed = removeUnselectable(nullptr) || changed;
        return changed;
    }
    // Compared by id: a current object that was deselected must not outlive its removal.
    bool changed = false;
    if (m_current && m_current->id() == object->id())
        changed = clearCurrent();
    if (unhide(object))
        return true;
    removeUnselectable(object);
    return deselect(object) || changed;
}

// Only Choice, Active and Hidden can be left, as only they are kept as sets; Basic and Inactive
// are what remains. The whole set moves, never single objects.
bool ExtPrState::convertState(int fromState, int toState)
{
    if (fromState == toState)
        return false;
    switch (fromState) {
    case Object3dUtils::O3DStateChoice:
        return convertFromChoice(toState);
    case Object3dUtils::O3DStateActive:
        return convertFromActive(toState);
    case Object3dUtils::O3DStateHidden:
        return convertFromHidden(toState);
    default:
        return false;
    }
}

bool ExtPrState::convertFromChoice(int toState)
{
    if (!haveSelected())
        return false;
    switch (toState) {
    case Object3dUtils::O3DStateBasic:
        deselect(nullptr);
        return true;
    case Object3dUtils::O3DStateActive:
        m_plainSelection = false;
        notifyChange(SetsChanged);
        return true;
    case Object3dUtils::O3DStateHidden:
        // Copied before deselect empties the source. No signal falls between the two steps, and
        // the one from deselect covers both maps: chosen {4, 5} and hidden {2} become hidden {2,
        // 4, 5}.
        addAll(m_hidden, m_selection);
        deselect(nullptr);
        return true;
    default:
        return false;
    }
}

bool ExtPrState::convertFromActive(int toState)
{
    if (!haveActive())
        return false;
    switch (toState) {
    case Object3dUtils::O3DStateBasic:
        clearCurrent();
        deselect(nullptr);
        return true;
    case Object3dUtils::O3DStateChoice:
        // The flag is set before clearCurrent sends, so a handler already sees a plain choice.
        m_plainSelection = true;
        clearCurrent();
        notifyChange(SetsChanged);
        return true;
    case Object3dUtils::O3DStateHidden:
        // The current object goes first, so that its signal never meets an object that is
        // both hidden and selected.
        clearCurrent();
        addAll(m_hidden, m_selection);
        deselect(nullptr);
        return true;
    default:
        return false;
    }
}

bool ExtPrState::convertFromHidden(int toState)
{
    bool changed = false;
    switch (toState) {
    case Object3dUtils::O3DStateBasic:
    case Object3dUtils::O3DStateInactive:
        return unhide(nullptr);
    case Object3dUtils::O3DStateChoice:
        // An active set cannot be mixed with a choice and is dropped, whereas a plain choice is
        // kept and joined: chosen {1} and hidden {6} give chosen {1, 6}.
        if (haveActive()) {
            clearCurrent();
            deselect(nullptr);
            changed = true;
        }
        if (!m_hidden.isEmpty()) {
            addAll(m_selection, m_hidden);
            unhide(nullptr);
            changed = true;
        }
        return changed;
    case Object3dUtils::O3DStateActive:
        if (haveSelected()) {
            clearCurrent();
            deselect(nullptr);
            changed = true;
        }
        // With nothing hidden there is nothing to activate; clearing the flag then would
        // leave an active mode over an empty selection.
        if (!m_hidden.isEmpty()) {
            m_plainSelection = false;
            addAll(m_selection, m_hidden);
            unhide(nullptr);
            changed = true;
        }
        return changed;
    default:
        return false;
    }
}

void ExtPrState::addAll(IdMap &target, const IdMap &source)
{
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        target.insert(it.key(), it.value());
}

// Only the outermost block takes snapshots, so nested blocks are measured from the same start. The
// map copies share their data until the first change. The count rises here and falls in the
// blocker's destructor, so a blocker built directly would end a block it never opened.
std::unique_ptr<ExtPrStateSignalBlocker> ExtPrState::createSignalBlocker()
{
    if (++m_blockDepth == 1) {
        m_snapshotPlainSelection = m_plainSelection;
        m_snapshotSelection = m_selection;
        m_snapshotHidden = m_hidden;
        m_snapshotCurrent = m_current;
    }
    return std::make_unique<ExtPrStateSignalBlocker>(this);
}

// Compares states instead of replaying events: selecting 7 and deselecting it again within a block
// sends nothing.
void ExtPrState::endSignalBlock()
{
    // Keeps the depth from going negative, which would make the next block miss its snapshots.
    if (m_blockDepth <= 0)
        return;
    if (--m_blockDepth > 0)
        return;
    const bool currentChanged = m_current != m_snapshotCurrent;
    const bool setsChanged = idSetsDiffer(m_selection, m_snapshotSelection)
                             || idSetsDiffer(m_hidden, m_snapshotHidden)
                             || m_plainSelection != m_snapshotPlainSelection;
    // Cleared before sending: a handler may open a block of its own.
    m_snapshotSelection.clear();
    m_snapshotHidden.clear();
    m_snapshotCurrent.reset();
    if (currentChanged)
        notifyChange(CurrentChanged);
    if (setsChanged)
        notifyChange(SetsChanged);
}

void ExtPrState::notifyChange(int kind)
{
    if (m_blockDepth > 0)
        return;
    signalSender().send(typeId(), kind, 0);
}

// Compares ids alone; another object under the same id is no difference. The size test comes first
// because std::equal reads as many keys from b as a has. Keys ascend in both maps, so {1, 4} and
// {1, 5} differ at the second pair.
bool ExtPrState::idSetsDiffer(const IdMap &a, const IdMap &b)
{
    if (a.size() != b.size())
        return true;
    return !std::equal(a.keyBegin(), a.keyEnd(), b.keyBegin());
}

bool ExtPrState::ChkBasic::operator()(miid_t id) const
{
    return (m_state->stateOfId(id) & Object3dUtils::O3DStateBasic) != 0;
}

bool ExtPrState::ChkInactive::operator()(miid_t id) const
{
    return (m_state->stateOfId(id) & Object3dUtils::O3DStateInactive) != 0;
}

bool ExtPrState::ChkNoHidden::operator()(miid_t id) const
{
    return (m_state->stateOfId(id) & Object3dUtils::O3DStateHidden) == 0;
}

// Stricter than isSelectable, which does not ask whether the object is hidden.
bool ExtPrState::ChkSelectable::operator()(miid_t id) const
{
    return (m_state->stateOfId(id) & Object3dUtils::O3DStateHidden) == 0
           && !m_state->m_unselectable.contains(id);
}
