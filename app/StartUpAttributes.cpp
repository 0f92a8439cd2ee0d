/*
 * Fills in the render loop, also when its variable is set but empty, and shares OpenGL contexts.
 */
#include "app/StartUpAttributes.h"

#include <QCoreApplication>

void setStartUpAttributes()
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
