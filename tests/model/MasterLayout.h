#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrState.h"

#include <QHash>
#include <QSignalSpy>
#include <QStringList>

#include <algorithm>

// The 3D master level of a test with its state and bundle components and five objects in
// ascending id order: a, b and c (members unless the layout starts empty), x and y (not
// members). The spy sees every signal that reaches the level.
class MasterLayout
{
public:
    using Obj = QSharedPointer<BundleExtObject>;

    enum Name : int { A = 0, B = 1, C = 2, X = 3, Y = 4 };
    enum Setup : int { Empty, Members, ChosenAB, ActiveABCurrentA, HiddenC, UnselectableC };

    explicit MasterLayout(Setup setup = Members)
        : appOption(
            ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster({}))
        , state(ownComponent<ExtPrState>(master.data()))
        , bundle(ownComponent<ExtPrBundle3d>(master.data()))
        , spy(master.data(), &SignalReceiver::relaySignalToParent)
    {
        for (const char *name : {"a", "b", "c", "x", "y"})
            objects.append(makeObject(QString::fromLatin1(name)));
        if (setup != Empty)
            bundle->addMembers({objects.at(A), objects.at(B), objects.at(C)});
        if (setup == ChosenAB || setup == ActiveABCurrentA) {
            state->select(objects.at(A));
            state->select(objects.at(B));
        }
        if (setup == ActiveABCurrentA) {
            state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
            state->setCurrentIfActive(objects.at(A));
        }
        if (setup == HiddenC) {
            state->select(objects.at(C));
            state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateHidden);
        }
        if (setup == UnselectableC)
            state->addUnselectable(objects.at(C));
        spy.clear();
    }

    template<class T>
    static QSharedPointer<T> ownComponent(ExtObject *object)
    {
        return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
    }

    Obj operator[](int name) const { return objects.at(name); }

    Obj makeObject(const QString &name)
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        const Obj object = ExtObjectBuilder::createBundleExtObj(
            counter->next(ExtPrCounter::PlacedObjects));
        m_names.insert(object.data(), name);
        m_idNames.insert(object->id(), name);
        return object;
    }

    // The state function: the members by name in id order, each marked by its state
    // (* chosen or active, ^ current, ~ hidden), or the first rule that is broken. Rules: the
    // bundle's two views agree and ascend, every member climbs to the master, the state
    // component knows members only, and every object outside is
    // neither chosen, active, hidden nor unselectable.
    QString text()
    {
        const QList<int> ids = bundle->memberIds();
        const QList<Obj> members = bundle->members();
        QList<int> memberIdsOfMembers;
        QStringList words;
        for (const Obj &member : members) {
            memberIdsOfMembers.append(member->id());
            if (member->parentSearcher() != static_cast<Searcher *>(master.data()))
                return QStringLiteral("broken: a member does not climb to the master");
            if (!m_names.contains(member.data())) {
                m_copies.append(member);
                const QString name = QStringLiteral("copy%1").arg(m_copies.size());
                m_names.insert(member.data(), name);
                m_idNames.insert(member->id(), name);
            }
            words.append(m_names.value(member.data()) + mark(member));
        }
        if (ids != memberIdsOfMembers || !std::is_sorted(ids.cbegin(), ids.cend())
            || std::adjacent_find(ids.cbegin(), ids.cend()) != ids.cend())
            return QStringLiteral("broken: member ids");
        for (int kind : {Object3dUtils::O3DStateChoice,
                         Object3dUtils::O3DStateActive,
                         Object3dUtils::O3DStateHidden}) {
            for (int id : state->idsInState({}, kind)) {
                if (!ids.contains(id))
                    return QStringLiteral("broken: the state knows %1").arg(nameOfId(id));
            }
        }
        if (state->currentObject() && !ids.contains(state->currentObject()->id()))
            return QStringLiteral("broken: a current object outside");
        for (const Obj &object : objects) {
            if (!object || ids.contains(object->id()))
                continue;
            const int known = Object3dUtils::O3DStateChoice | Object3dUtils::O3DStateActive
                              | Object3dUtils::O3DStateHidden;
            if (state->hasState(object, known) || !state->isSelectable(object))
                return QStringLiteral("broken: %1 is remembered").arg(nameOfId(object->id()));
        }
        return words.join(QLatin1Char(' '));
    }

    // The signals since the last call: "sets" and "current" of the state, "add", "remove"
    // and "clear" of the bundle with the object names.
    QString takeSignals()
    {
        QStringList words;
        for (const QList<QVariant> &arguments : qAsConst(spy)) {
            const auto data = arguments.at(1).value<SignalDataShared>();
            if (data->componentTypeId() == ExtPrState::typeId())
                words.append(data->kind() == 0 ? "sets" : "current");
            else if (data->componentTypeId() == ExtPrBundle3d::typeId())
                words.append(bundleSignalText(*data));
            else
                words.append("other");
        }
        spy.clear();
        return words.join(QStringLiteral(", "));
    }

    QString nameOfId(int id) const { return m_idNames.value(id, QString::number(id)); }

    QSharedPointer<TrunkExtObject> appOption;
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<ExtPrState> state;
    QSharedPointer<ExtPrBundle3d> bundle;
    QList<Obj> objects;
    QSignalSpy spy;

private:
    QString mark(const Obj &member) const
    {
        switch (state->stateOf(member)) {
        case Object3dUtils::O3DStateChoice:
        case Object3dUtils::O3DStateActive:
            return QStringLiteral("*");
        case Object3dUtils::O3DStateOperatedActive:
            return QStringLiteral("^");
        case Object3dUtils::O3DStateHidden:
            return QStringLiteral("~");
        default:
            return {};
        }
    }

    QString bundleSignalText(const SignalData &data) const
    {
        if (data.kind() == 2)
            return QStringLiteral("clear");
        QStringList names;
        if (data.payloadKind() == SignalData::PayloadRaw)
            names.append(nameOfId(data.payloadId()));
        else if (data.sharedPayload())
            for (int id : *data.sharedPayload())
                names.append(nameOfId(id));
        return (data.kind() == 0 ? QStringLiteral("add ") : QStringLiteral("remove "))
               + names.join(QLatin1Char(' '));
    }

    // Names are kept by object, so an object that comes back must be the same instance.
    // Objects the layout did not make get a name when the state function first meets them.
    QHash<const BundleExtObject *, QString> m_names;
    QHash<int, QString> m_idNames;
    QList<Obj> m_copies;
};
