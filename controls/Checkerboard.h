#pragma once

class QPainter;
class QRect;

// A light grey checkerboard, painted behind translucent colours so their
// alpha shows.
void PaintCheckerboard(QPainter &APainter, const QRect &ARect);
