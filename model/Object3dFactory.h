#pragma once

#include <QColor>
#include <QList>
#include <QQuaternion>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <map>
#include <memory>
#include <vector>

class BundleExtObject;

// The process-wide registry of object designs. A design is a named tree: the drawable parts
// of an object and, below it, named child designs, each of which becomes a child object.
// create() builds the whole tree of objects at once, every object with a fresh id from the
// placed-object counter, drawn in pre-order (an object before its children, the children in
// name order).
//
// The designs are registered at start-up, before any object is built; objects are built on
// the GUI thread only, so only instance() and destroyInstance() take the factory's mutex.
// A failed create() gives no object; built objects never refer back to their design. The parts
// of a design are built once and copied for every further object, until any design changes.
class Object3dFactory
{
public:
    // One drawable part of a design: a mesh of the mesh collection with its place, size,
    // turn and colour, in metres.
    class Geometry3dDesign
    {
    public:
        explicit Geometry3dDesign(const QString &geometryName);
        virtual ~Geometry3dDesign();

        Geometry3dDesign(const Geometry3dDesign &) = default;
        // Copies every value, the mesh name included.
        Geometry3dDesign &operator=(const Geometry3dDesign &other);

        // RGB (0, 0, 0) with alpha 0: the part keeps its mesh's own colour. Every other value,
        // a fully transparent white included, is a real colour.
        static QColor noColor() { return QColor(0, 0, 0, 0); }

        const QString &geometryName() const { return m_geometryName; }
        const QVector3D &translate() const { return m_translate; }
        const QVector3D &scale() const { return m_scale; }
        const QQuaternion &rotation() const { return m_rotation; }
        const QColor &color() const { return m_color; }
        bool isColorOverridable() const { return m_colorOverridable; }

        void setTranslate(const QVector3D &translate);
        void setScale(const QVector3D &scale);
        void setRotation(const QQuaternion &rotation);
        void setColor(const QColor &color);
        void setColorOverridable(bool overridable);

    private:
        QString m_geometryName;
        QVector3D m_translate{0, 0, 0};
        QVector3D m_scale{1, 1, 1};
        QQuaternion m_rotation;
        QColor m_color = noColor();
        bool m_colorOverridable = true;
    };

    // One node of a design tree; it owns its parts and its child designs.
    class Object3dDesign
    {
    public:
        Object3dDesign(const QString &name, const QString &prefix);
        virtual ~Object3dDesign();

        Object3dDesign(const Object3dDesign &) = delete;
        Object3dDesign &operator=(const Object3dDesign &) = delete;

        // Null for an empty mesh name. The same mesh may be added any number of times.
        virtual Geometry3dDesign *addGeometry(const QString &geometryName);
        // Null for an empty name or one that a child already has; the child's prefix is its
        // name.
        virtual Object3dDesign *addChild(const QString &name);

        const QString &name() const { return m_name; }
        // Put before the id when the object is created without a name.
        const QString &prefix() const { return m_prefix; }
        // The relationship bits of the created object.
        int optionBits() const { return m_optionBits; }
        // The pivot of the created object's transform, in its own coordinates.
        const QVector3D &center() const { return m_center; }
        const QVector3D &scale() const { return m_scale; }
        const QSet<int> &stateKinds() const { return m_stateKinds; }
        // In the order they were added; the design keeps them.
        QList<Geometry3dDesign *> geometries() const;
        // In ascending name order; the design keeps them.
        QList<Object3dDesign *> children() const;

        void setOptionBits(int optionBits);
        void setCenter(const QVector3D &center);
        void addStateKind(int kind);

    private:
        QString m_name;
        QString m_prefix;
        int m_optionBits = 31;
        QVector3D m_center{0, 0, 0};
        QVector3D m_scale{1, 1, 1};
        std::vector<std::unique_ptr<Geometry3dDesign>> m_geometries;
        std::map<QString, std::unique_ptr<Object3dDesign>> m_children;
        QSet<int> m_stateKinds;
    };

    // Created empty on the first call.
    static Object3dFactory *instance();
    // Deletes the factory with its designs; the next instance() is a new, empty one.
    static void destroyInstance();

    virtual ~Object3dFactory();

    Object3dFactory(const Object3dFactory &) = delete;
    Object3dFactory &operator=(const Object3dFactory &) = delete;

    // Null when the name or the prefix is empty or the name is taken; the factory keeps the
    // design.
    virtual Object3dDesign *addDesign(const QString &name, const QString &prefix);
    void deleteAllDesigns();
    // In ascending order.
    QStringList designNames() const;

    // The root of the object tree of the design, named objectName (the prefix and the id when
    // it is empty); its children are named by their design names and ids. Null, with nothing
    // built and no id drawn, when no design has the name or a part names a mesh that the mesh
    // collection does not know; null as well when the application-option object with the
    // counter does not exist or the scene-model components are not registered.
    QSharedPointer<BundleExtObject> create(const QString &designName, const QString &objectName);

private:
    struct Prototype;

    Object3dFactory();

    std::map<QString, std::unique_ptr<Object3dDesign>> m_designs;
    std::map<const Object3dDesign *, std::unique_ptr<Prototype>> m_prototypes;
    quint64 m_prototypesRevision = 0;
};
