#pragma once

#include <QObject>
#include <QSharedPointer>

class TrunkExtObject;

// The QML-visible owner of one level object. QML creates the trunks and chains them with
// initializeBy, each given the trunk of the level above (the application-option trunk is
// given itself); the trunk then builds its level object relaying to that trunk's object.
// GUI thread only. A failed initializeBy stores nothing and emits nothing.
class Trunk : public QObject
{
    Q_OBJECT

public:
    explicit Trunk(QObject *parent = nullptr);
    ~Trunk() override;

    Q_INVOKABLE void initializeBy(Trunk *childTrunk);

    QSharedPointer<TrunkExtObject> getExtObj() const { return m_extObj; }

signals:
    void initialized();

protected:
    virtual void onInitialized();
    // The level object for the given trunk; empty when none can be made.
    virtual QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk);

    void releaseExtObj() { m_extObj.reset(); }

private:
    QSharedPointer<TrunkExtObject> m_extObj;
};

class AppOptionTrunk : public Trunk
{
    Q_OBJECT

public:
    explicit AppOptionTrunk(QObject *parent = nullptr);
    ~AppOptionTrunk() override;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};

class DocOptionTrunk : public Trunk
{
    Q_OBJECT

public:
    using Trunk::Trunk;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};

class LayoutableItemsTrunk : public Trunk
{
    Q_OBJECT

public:
    using Trunk::Trunk;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};

class Object3dMasterTrunk : public Trunk
{
    Q_OBJECT

public:
    using Trunk::Trunk;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};

class Scene3dViewTrunk : public Trunk
{
    Q_OBJECT

public:
    using Trunk::Trunk;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};

class NonOperatedScene3dViewTrunk : public Trunk
{
    Q_OBJECT

public:
    using Trunk::Trunk;

protected:
    QSharedPointer<TrunkExtObject> createTrunkExtObject(Trunk *childTrunk) override;
};
