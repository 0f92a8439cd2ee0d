/*
 * Exposes the inherited binding step to QML through a QObject.
 */
#include "views/ViewModel.h"

ViewModel::ViewModel(QObject *parent)
    : QObject(parent)
{}

ViewModel::~ViewModel() = default;

void ViewModel::initializeBy(Trunk *childTrunk)
{
    ViewModelBase::initializeBy(childTrunk);
}
