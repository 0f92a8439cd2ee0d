#pragma once

#include "SceneViewChain.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "model/ExtPrFloor.h"

#include <QString>

// The document's floor, whose state and origin are recorded for undo, and the state of the
// history beside it.
struct HistoryFixture
{
    HistoryFixture()
        : floor(chain.master.getExtObj().data(), 0)
    {
        ExtPrHistoryRequest::clearAllRecord(true);
    }
    ~HistoryFixture() { ExtPrHistoryRequest::clearAllRecord(true); }

    QString state() const
    {
        const ExtPrHistoryRequest *history = ExtPrHistoryRequest::instance();
        return QStringLiteral("floor %1 origin %2 undo %3 redo %4")
            .arg(floor->floorState())
            .arg(floor->originPosition().x())
            .arg(history->undoEnable())
            .arg(history->redoEnable());
    }

    SceneViewChain chain;
    ExtIfBase<ExtPrFloor> floor;
};
