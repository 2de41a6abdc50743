#pragma once
// The toolbar's icons. They are drawn by the program itself, one small consistent set (an
// outline in slate, one accent colour each), so they look the same on every desktop and
// ship with the program without image files.
#include <QIcon>
#include <QString>

namespace AppIcons {

// The icon of a toolbar button by its key (TNewFile, TOpenFile, TSaveFile, TCommRead,
// TCommPort, TCommWrite, TAbout, T_Up, T_Down); an empty icon for any other key.
QIcon Icon(const QString& key);

}  // namespace AppIcons
