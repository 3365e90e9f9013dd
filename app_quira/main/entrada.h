#pragma once

#include <QStringList>
#include <QtGlobal>

class QMainWindow;
class QObject;


// What the entry routine returns when the program should go on with its event loop;
// any other value is the exit status the host ends with.
inline constexpr int kQuiraSigue = -1;

// The one routine the host calls after loading the library: it fills the window.
// `canalDeVoz` is the host's side of the speech channel, or null.
extern "C" Q_DECL_EXPORT int quira_entrada(QMainWindow *ventana, const QStringList *argumentos,
                                           QObject *canalDeVoz);
