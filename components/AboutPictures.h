#pragma once

#include <QPixmap>

// The pictures of the About boxes, drawn at run time.

// 32 by 32: a help page with a blue question mark.
QPixmap helpPagePicture();

// 30 by 30: a capital A with a hand pointing at it.
QPixmap componentAboutPicture();
