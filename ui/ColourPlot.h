#pragma once
class QWidget;
class TForm1;
class ExplainModel;

// The 色彩分佈 window: the workspace's samples on the hue-saturation disc
// and the histograms of H, S and I, the very pictures hsi-cli's save-plot
// saves (explain/ColourPlots.h), redrawn whenever the workspace changes. On
// the screen only, over them: the sample under the pointer (or the selected
// pin) and the pins on the disc, its bins on the histograms. Linked back to
// the picture: the samples near the pointer on the disc, or inside a sector
// of hue and saturation dragged on it, are picked out over the three panels.
// Not modal; made hidden.
QWidget* MakeColourPlot(TForm1& form, ExplainModel& model);
