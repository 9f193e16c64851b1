// Save plot image: a plot canvas as PNG (its pixels as shown) or SVG (its paint routine).
#pragma once

#include <QString>

#include "export/qt/imagefiles.h"

class QWidget;

namespace zarvel {

class PlotCanvas;

/// Asks for a PNG or SVG file (confirming an overwrite) and writes the plot: a PNG of
/// `canvas`'s buffer pixel for pixel, or an SVG of what `paintFresh` draws on a canvas of the
/// same size (it must draw the whole plot, background included). A failed write is shown
/// with the system's reason. True when a file was written.
bool savePlotImage(QWidget* owner, const PlotCanvas& canvas, const PaintRoutine& paintFresh,
                   const QString& suggestedBaseName, const QString& title);

}  // namespace zarvel
