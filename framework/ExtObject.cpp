/*
 * Stores the id at construction; no method changes it afterwards.
 */
#include "framework/ExtObject.h"

ExtObject::ExtObject(miid_t id)
    : m_id(id)
{}

ExtObject::~ExtObject() = default;
