/*
 * Stores the default colour; the box starts empty until extendLocalBox() grows it.
 */
#include "render/mesh/GeometryInterface.h"

GeometryInterface::GeometryInterface(const QColor &defaultColor)
    : m_defaultColor(defaultColor)
{}

GeometryInterface::~GeometryInterface() = default;
