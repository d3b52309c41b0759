// The game's pictures, by the screens that show them. Sizes follow where
// each picture is drawn: a window fits the texts and buttons placed on it, a
// hover frame the button it marks, a sheet the cell grid it is cut into.
#pragma once

class AssetOutput;
class FontCache;

// Logo, title, unlock notice window, gallery, pause menu, settings page and
// return confirmation.
void MakeScreenPictures(AssetOutput& out, FontCache& fonts);

// The play field's windows, gauges, buttons, icons and overlays.
void MakeFieldPictures(AssetOutput& out, FontCache& fonts);

// The heroine and traffic-light sheets, the scenery strips and the faces.
void MakeWorldPictures(AssetOutput& out, FontCache& fonts);
