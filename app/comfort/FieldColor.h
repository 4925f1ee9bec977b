#pragma once

#include "model/AlphaColor.h"

#include <QString>

class TColorEdit;
class TfrmMain;

// Gives AEdit the colour AColor as one step of the edit history named
// AStep, stored as a typed colour would be. With no theme selected the
// field alone changes, as when typing. A colour the field already shows
// makes no step.
void SetFieldColor(TfrmMain &AWindow, TColorEdit &AEdit, TAlphaColor AColor, const QString &AStep);
