/*
 * Builds four trunk levels, each created on the one before it, and hangs a relayed object on the
 * last, so a change made on a lower level can be watched where a view model would see it. The
 * constructor listens to the relayed object and turns each delivery into one text entry. A test
 * makes its change, drains the entries with takeSignals and reads the resulting values through the
 * two text methods.
 */
#pragma once

#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/RelayedExtObject.h"
#include "framework/Searcher.h"
#include "framework/SignalData.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrSettings.h"

#include <QStringList>

#include <functional>

// The levels of a running program without its user interface, chained as QML chains them:
// application options, document, catalogue and 3D master, and a view model's relayed object
// on the master. Every change signal that reaches the view model is traced as
// "type/kind/bits", followed by what the note function says while the signal is delivered.
struct LevelChain
{
    LevelChain()
    {
        // The lambda captures this, so a chain must stay at one address while connected: a copy
        // would not receive entries of its own.
        QObject::connect(viewModel.data(),
                         &SignalReceiver::relaySignalToParent,
                         viewModel.data(),
                         [this](ExtPrBaseObj *, const SignalDataShared &data) {
                             QString entry = QStringLiteral("%1/%2/%3")
                                                 .arg(data->componentTypeId())
                                                 .arg(data->kind())
                                                 .arg(data->bits());
                             // The note runs during delivery, so it reports the values as they are
                             // at that moment; without one, or with an empty answer, the entry has
                             // no suffix.
                             const QString extra = note ? note(*data) : QString();
                             if (!extra.isEmpty())
                                 entry += QLatin1Char(' ') + extra;
                             trace.append(entry);
                         });
    }

    ~LevelChain()
    {
        // The relayed object is shared and is destroyed after trace and note, so the lambda that
        // uses them is cut off first.
        QObject::disconnect(viewModel.data(), nullptr, viewModel.data(), nullptr);
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    QString takeSignals()
    {
        const QString text = trace.join(QStringLiteral(", "));
        trace.clear();
        return text;
    }

    // The document's copies and its scale.
    QString documentText() const
    {
        // Seventeen significant digits tell any two doubles apart. An invalid colour is spelled
        // out because QColor would otherwise name it like black.
        return QStringLiteral("unit %1 coefficient %2 wall %3/%4 %5 camera %6")
            .arg(scale->unitIndex())
            .arg(scale->coefficient(), 0, 'g', 17)
            .arg(floor->wallHeight())
            .arg(floor->wallThickness())
            .arg(floor->wallColor().isValid() ? floor->wallColor().name() : "invalid")
            .arg(floor->cameraHeight());
    }

    QString settingsText() const
    {
        return QStringLiteral("unit %1 wall %2/%3 %4 camera %5")
            .arg(settings->unitSystem())
            .arg(settings->wallHeight())
            .arg(settings->wallThickness())
            .arg(settings->wallColor().name())
            .arg(settings->cameraHeight());
    }

    // Members are initialised in declaration order and each level needs the previous one, so these
    // lines cannot be reordered.
    QSharedPointer<TrunkExtObject> appOption = ExtObjectBuilder::createExtObjForAppOption(
        ExtObjectBuilder::OwnerAppOptionTrunk);
    QSharedPointer<TrunkExtObject> document = ExtObjectBuilder::createExtObjForDocOption(appOption);
    QSharedPointer<TrunkExtObject> items = ExtObjectBuilder::createExtObjForLayoutableItems(
        document);
    QSharedPointer<TrunkExtObject> master = ExtObjectBuilder::createExtObjForObject3dMaster(items);
    QSharedPointer<RelayedExtObject> viewModel = ExtObjectBuilder::createRelayedExtObj(master);

    ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    ExtIfBase<ExtPrCoefficient> scale{document.data(), SearchOwnOnly};
    ExtIfBase<ExtPrFloor> floor{document.data(), SearchOwnOnly};

    std::function<QString(const SignalData &)> note;
    QStringList trace;
};
