/*
 * Implements the progress interface with empty steps, so rendering runs unattended.
 */
#include "render/NullProgressDialog.h"

void NullProgressDialog::setRange(int, int) {}

bool NullProgressDialog::wasCanceled()
{
    return false;
}

void NullProgressDialog::step() {}

void NullProgressDialog::finish() {}
