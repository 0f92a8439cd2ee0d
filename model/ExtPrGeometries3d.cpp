/*
 * Gathers the drawable parts of an object and settles which colour and texture they are drawn
 * with. A colour set on an object is also written into its descendants, because drawing looks only
 * at the object's own bits and colour and never asks a holder. Undo and redo go through the same
 * public colour calls, so descendants and observers follow them. The text accessors work on the
 * same fields but bypass history and signals.
 */
#include "model/ExtPrGeometries3d.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"
#include "model/ExtPrBundle3d.h"
#include "render/mesh/Geometry3d.h"
#include "render/mesh/ShaderProgramInterface.h"

#include <iterator>

namespace {

// Stands for "no colour found" in color(): the descendants are asked only while the result still
// equals it.
const QColor kNoColor(255, 255, 255, 0);

// Visits the geometries of every descendant: for each member of the object's own bundle (never
// one found further up) in id order its own descendants first, then the member. Members
// without geometries are passed over, not their members.
template<class Visit>
void walkDescendants(ExtObject *object, const Visit &visit)
{
    if (!object)
        return;
    // SearchOwnOnly is what ends the recursion: a member without a bundle would otherwise find its
    // holder's and walk the same members again.
    const ExtIfBase<ExtPrBundle3d> bundle(object, SearchOwnOnly);
    if (!bundle.isValid())
        return;
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        walkDescendants(member.data(), visit);
        const ExtIfBase<ExtPrGeometries3d> geometries(member.data(), SearchOwnOnly);
        if (geometries.isValid())
            visit(*geometries.component());
    }
}

// The cast is unchecked, so the accessor functions must be given a component of this class.
const ExtPrGeometries3d *cast(const ExtPrBaseObj *component)
{
    return static_cast<const ExtPrGeometries3d *>(component);
}

ExtPrGeometries3d *cast(ExtPrBaseObj *component)
{
    return static_cast<ExtPrGeometries3d *>(component);
}

} // namespace

ExtPrGeometries3d::ExtPrGeometries3d(ExtObject *owner)
    : ExtPrBase<ExtPrGeometries3d>(owner)
{}

// Defined here, where Geometry3d is complete: the header only declares it, and destroying the
// owned parts needs the full type.
ExtPrGeometries3d::~ExtPrGeometries3d() = default;

ExtPrAccessorTable ExtPrGeometries3d::accessorTable() const
{
    // Static, since the returned table refers to it after the call. An entry's position is its
    // Accessor value; the null setter makes the object type read-only.
    static const ExtPrAccessor kTable[] = {
        {ExtPrValueUtils::Text, &getObjectType, nullptr},
        {ExtPrValueUtils::Int, &getOptionBits, &setOptionBits},
        {ExtPrValueUtils::Color, &getColor, &setColorText},
        {ExtPrValueUtils::FilePath, &getTexture, &setTextureText},
    };
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

void ExtPrGeometries3d::copyValues(const QSharedPointer<ExtPrGeometries3d> &other)
{
    // The self check must precede the clear, which would otherwise empty the source as well.
    if (!other || other.data() == this)
        return;
    m_geometries.clear();
    m_objectType = other->m_objectType;
    for (const std::unique_ptr<Geometry3d> &part : other->m_geometries)
        m_geometries.push_back(std::make_unique<Geometry3d>(*part));
    updateCornerOnCube();
    m_optionBits = other->m_optionBits;
    m_color = other->m_color;
    m_texture = other->m_texture;
    m_stateKinds = other->m_stateKinds;
}

void ExtPrGeometries3d::setGeometries(const QString &objectType, Parts geometries)
{
    m_geometries = std::move(geometries);
    m_objectType = objectType;
    updateCornerOnCube();
}

void ExtPrGeometries3d::addStateKinds(const QSet<int> &kinds)
{
    m_stateKinds.unite(kinds);
}

void ExtPrGeometries3d::updateCornerOnCube()
{
    // The box is built up part by part, so it has to start from reset and not from the extent of
    // earlier parts.
    m_cornerOnCube.reset();
    for (const std::unique_ptr<Geometry3d> &part : m_geometries)
        m_cornerOnCube.extendByBox(part->cornerOnCube());
}

QColor ExtPrGeometries3d::color() const
{
    if (m_optionBits & ColorOverride)
        return m_color;
    QColor result = kNoColor;
    // There is no break on a match: overridable parts coloured red, then blue, give blue.
    for (const std::unique_ptr<Geometry3d> &part : m_geometries) {
        if (part->isColorOverridable())
            result = part->color();
    }
    if (result == kNoColor && owner())
        childrenColor(result, owner());
    return result;
}

void ExtPrGeometries3d::setColor(const QColor &color)
{
    // The two captures must enclose the change of bits and colour, or before and after would hold
    // equal values. The signal goes last, when the descendants already carry the colour.
    recordBefore();
    m_optionBits |= ColorOverride;
    m_color = color;
    recordAfter();
    setChildrenColor(color, owner(), true);
    signalSender().send(typeId(), 0, ColorChanged);
}

void ExtPrGeometries3d::resetColor()
{
    recordBefore();
    // Other option bits and m_color survive: bits 5 become 4.
    m_optionBits &= ~ColorOverride;
    recordAfter();
    clearChildrenColorOverride(owner());
    signalSender().send(typeId(), 0, ColorChanged);
}

bool ExtPrGeometries3d::setTexture(const QUrl &file)
{
    // With three parts of which one refuses, the file is stored and the result is still false.
    // Without parts nothing is stored and the result is true.
    int accepted = 0;
    int refused = 0;
    for (const std::unique_ptr<Geometry3d> &part : m_geometries) {
        if (part->setTextureFromUrl(file))
            ++accepted;
        else
            ++refused;
    }
    if (accepted > 0)
        m_texture = file;
    return refused == 0;
}

void ExtPrGeometries3d::draw(ShaderProgramInterface *program) const
{
    // One common kind is enough to leave the object out: kinds {2, 5} are skipped in a pass with
    // {5}.
    if (!program || m_stateKinds.intersects(program->stateKinds()))
        return;
    // The colour travels with the draw: the parts are shared with the GUI thread, which may
    // read or replace them meanwhile, so drawing writes nothing into them.
    const QColor objectColor = m_color;
    // Null without the override; otherwise it points at the local copy, which outlives the loop.
    const QColor *overrideColor = (m_optionBits & ColorOverride) ? &objectColor : nullptr;
    for (const std::unique_ptr<Geometry3d> &part : m_geometries)
        part->draw(program, overrideColor);
}

void ExtPrGeometries3d::childrenColor(QColor &color, ExtObject *object)
{
    // Each colour found replaces the previous one, so the last visited wins. For members 1 and 2,
    // where 2 holds 3, the order is 1, 3, 2, and a colour on 2 beats the others.
    walkDescendants(object, [&color](const ExtPrGeometries3d &member) {
        if (member.m_optionBits & ColorOverride) {
            color = member.m_color;
            return;
        }
        for (const std::unique_ptr<Geometry3d> &part : member.m_geometries) {
            if (!part->isColorOverridable())
                continue;
            color = part->color();
            // A part's own colour is reported opaque, while an override colour keeps its alpha.
            color.setAlphaF(1.0);
        }
    });
}

void ExtPrGeometries3d::setChildrenColor(const QColor &color, ExtObject *object, bool setOverride)
{
    walkDescendants(object, [&color, setOverride](ExtPrGeometries3d &member) {
        // Without setOverride the colour is stored but shows only where the member's override bit
        // is set.
        if (setOverride)
            member.m_optionBits |= ColorOverride;
        member.m_color = color;
    });
}

void ExtPrGeometries3d::setChildrenOptionBits(int bits, ExtObject *object)
{
    // Replaces the whole word: a member with bits 6 given 1 ends at 1.
    walkDescendants(object, [bits](ExtPrGeometries3d &member) { member.m_optionBits = bits; });
}

void ExtPrGeometries3d::clearChildrenColorOverride(ExtObject *object)
{
    walkDescendants(object,
                    [](ExtPrGeometries3d &member) { member.m_optionBits &= ~ColorOverride; });
}

void ExtPrGeometries3d::restoreForUndo(const ExtPrGeometries3dHistory &before,
                                       const ExtPrGeometries3dHistory &)
{
    restore(before);
}

void ExtPrGeometries3d::restoreForRedo(const ExtPrGeometries3dHistory &,
                                       const ExtPrGeometries3dHistory &after)
{
    restore(after);
}

bool ExtPrGeometries3d::getObjectType(const ExtPrBaseObj *component, QString *text)
{
    *text = cast(component)->m_objectType;
    return true;
}

bool ExtPrGeometries3d::getOptionBits(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::intToText(cast(component)->m_optionBits);
    return true;
}

bool ExtPrGeometries3d::setOptionBits(ExtPrBaseObj *component, const QString &text)
{
    int bits = 0;
    // Text that does not convert fails before this object or a descendant has changed.
    if (!ExtPrValueUtils::textToInt(text, bits))
        return false;
    ExtPrGeometries3d *self = cast(component);
    self->m_optionBits = bits;
    setChildrenOptionBits(bits, self->owner());
    return true;
}

// Writes the stored object colour even without the override, not the displayed one from color().
bool ExtPrGeometries3d::getColor(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::colorToText(cast(component)->m_color);
    return true;
}

bool ExtPrGeometries3d::setColorText(ExtPrBaseObj *component, const QString &text)
{
    QColor color;
    ExtPrValueUtils::textToColor(text, color);
    ExtPrGeometries3d *self = cast(component);
    self->m_color = color;
    // The override stays as it is here and below, since the option bits have their own accessor.
    setChildrenColor(color, self->owner(), false);
    return true;
}

bool ExtPrGeometries3d::getTexture(const ExtPrBaseObj *component, QString *text)
{
    const QUrl &texture = cast(component)->m_texture;
    // Having no texture counts as success and leaves the text untouched; a URL that is not a local
    // file fails.
    if (texture.isEmpty())
        return true;
    if (!texture.isLocalFile())
        return false;
    *text = ExtPrValueUtils::filePathToText(texture.toLocalFile());
    return true;
}

bool ExtPrGeometries3d::setTextureText(ExtPrBaseObj *component, const QString &text)
{
    // Empty text succeeds and keeps the current texture.
    if (text.isEmpty())
        return true;
    QString path;
    if (!ExtPrValueUtils::textToFilePath(text, path))
        return false;
    // A file that no part can read must fail the document, or the texture would be gone
    // at the next save.
    return cast(component)->setTexture(QUrl::fromLocalFile(path));
}

ExtPrGeometries3dHistory ExtPrGeometries3d::historyValue() const
{
    return {m_optionBits, m_color};
}

void ExtPrGeometries3d::recordBefore()
{
    captureBefore([this] { return historyValue(); });
}

void ExtPrGeometries3d::recordAfter()
{
    captureAfter([this] { return historyValue(); });
}

void ExtPrGeometries3d::restore(const ExtPrGeometries3dHistory &value)
{
    // Only the override bit picks the path: bits 1 repaint with the recorded colour, bits 0 clear
    // the override.
    if (value.optionBits & ColorOverride)
        setColor(value.color);
    else
        resetColor();
}
