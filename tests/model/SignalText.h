/*
 * Turns the emissions a spy has recorded into texts in the order they arrived; the spy is not
 * cleared, so a later call returns the same entries again.
 */
#pragma once

#include "framework/SignalData.h"
#include "framework/SignalReceiver.h"

#include <QSignalSpy>
#include <QStringList>

// The change signals a spy on relaySignalToParent caught, as "type/kind/bits".
inline QStringList signalsOf(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &arguments : spy) {
        const SignalDataShared data = arguments.at(1).value<SignalDataShared>();
        list << QStringLiteral("%1/%2/%3")
                    .arg(data->componentTypeId())
                    .arg(data->kind())
                    .arg(data->bits());
    }
    return list;
}
