// The Qt headers the window-layer and window sources include, parsed once
// per target; left out where a target does not see Qt.
#ifdef __cplusplus
#if __has_include(<QString>)
#include <QImage>
#include <QString>
#endif
#if __has_include(<QApplication>)
#include <QApplication>
#include <QPainter>
#include <QWidget>
#endif
#endif
