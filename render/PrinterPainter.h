#pragma once

#include "render/OffScreenPainter.h"
#include "render/OffScreenTileRenderer.h"

#include <QCoreApplication>
#include <QPainter>

class QPrinter;

// Renders a view onto a printer or PDF page, fitted and centred, with the camera labels the
// document asks for.
class PrinterPainter : public OffScreenPainter
{
    Q_DECLARE_TR_FUNCTIONS(PrinterPainter)

public:
    PrinterPainter(QPrinter *target,
                   const QSharedPointer<TrunkExtObject> &view,
                   bool autoOrientation);
    ~PrinterPainter() override;

    // Sizes the view for a page of this many device pixels; before begin.
    void setupPage(const QSize &pageSize);

    bool begin() override;
    bool paint(QQuickWindow *window, Progress *progress) override;
    bool end() override;

private:
    QPrinter *m_target; // not owned
    QSharedPointer<TrunkExtObject> m_view;
    bool m_autoOrientation;
    QPainter m_painter;
    OffScreenTileRenderer m_tiles;
};
