#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"
#include "render/mesh/CornerOnCube.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class ExtObject;
class Geometry3d;
class ShaderProgramInterface;

// What undo and redo restore of the geometries: the option bits and the object colour.
struct ExtPrGeometries3dHistory
{
    int optionBits = 0;
    QColor color;

    bool operator==(const ExtPrGeometries3dHistory &other) const
    {
        return optionBits == other.optionBits && color == other.color;
    }
};

// What makes an object drawable: its parts (owned), their united box, the object colour with
// the option bit that lets it override the parts' own colours, the texture file and the state
// kinds of the drawing passes that leave the object out.
//
// The colour and its override reach every descendant: the members of the object's own 3D
// bundle, recursively. Only setColor and resetColor record history and send (4, 0, 4); the
// text setters and the descendant walks do neither. Everything runs on the GUI thread except
// draw, which only reads and leaves every part's colour untouched. A refused texture leaves the
// stored file as it was unless some part took it.
class ExtPrGeometries3d : public ExtPrBase<ExtPrGeometries3d>,
                          public ExtPrHistoryTarget<ExtPrGeometries3d, ExtPrGeometries3dHistory>
{
public:
    using Parts = std::vector<std::unique_ptr<Geometry3d>>;

    enum OptionBit { ColorOverride = 1 };
    enum ChangeBit { ColorChanged = 4 };

    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorObjectType = 0,
        AccessorOptionBits = 1,
        AccessorColor = 2,
        AccessorTexture = 3,
        AccessorCount = 4,
    };

    explicit ExtPrGeometries3d(ExtObject *owner);
    ~ExtPrGeometries3d() override;

    static int typeId() { return ComponentTypeId::ExtPrGeometries3d; }

    ExtPrAccessorTable accessorTable() const override;
    void copyValues(const QSharedPointer<ExtPrGeometries3d> &other) override;

    // Replaces the parts; no history, no signal.
    void setGeometries(const QString &objectType, Parts geometries);
    void addStateKinds(const QSet<int> &kinds);
    void updateCornerOnCube();

    const QString &objectType() const { return m_objectType; }
    const Parts &geometries() const { return m_geometries; }
    const CornerOnCube &cornerOnCube() const { return m_cornerOnCube; }
    int optionBits() const { return m_optionBits; }
    const QUrl &texture() const { return m_texture; }
    const QSet<int> &stateKinds() const { return m_stateKinds; }

    // The displayed colour: the object colour under the override, else the last
    // colour-overridable part's, else the descendants'; (255, 255, 255, 0) when none has one.
    QColor color() const;
    void setColor(const QColor &color);
    // Clears the override here and on every descendant; the colours stay.
    void resetColor();

    // Every part is offered the file. True when none refused; the file is stored when at
    // least one took it.
    bool setTexture(const QUrl &file);

    void draw(ShaderProgramInterface *program) const;

    // The walks over the descendants of an object, members before their holder.
    static void childrenColor(QColor &color, ExtObject *object);
    static void setChildrenColor(const QColor &color, ExtObject *object, bool setOverride);
    static void setChildrenOptionBits(int bits, ExtObject *object);
    static void clearChildrenColorOverride(ExtObject *object);

protected:
    void restoreForUndo(const ExtPrGeometries3dHistory &before,
                        const ExtPrGeometries3dHistory &after) override;
    void restoreForRedo(const ExtPrGeometries3dHistory &before,
                        const ExtPrGeometries3dHistory &after) override;

private:
    static bool getObjectType(const ExtPrBaseObj *component, QString *text);
    static bool getOptionBits(const ExtPrBaseObj *component, QString *text);
    static bool setOptionBits(ExtPrBaseObj *component, const QString &text);
    static bool getColor(const ExtPrBaseObj *component, QString *text);
    static bool setColorText(ExtPrBaseObj *component, const QString &text);
    static bool getTexture(const ExtPrBaseObj *component, QString *text);
    static bool setTextureText(ExtPrBaseObj *component, const QString &text);

    ExtPrGeometries3dHistory historyValue() const;
    void recordBefore();
    void recordAfter();
    void restore(const ExtPrGeometries3dHistory &value);

    QString m_objectType;
    Parts m_geometries;
    CornerOnCube m_cornerOnCube;
    int m_optionBits = 0;
    QColor m_color{0, 0, 0, 255};
    QUrl m_texture;
    QSet<int> m_stateKinds;
};
