#include "pantalla/servidor_x.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "soporte/procesos.h"

namespace pantalla {

namespace {

// How long the X server and a window manager have to end on SIGTERM before
// their group is killed.
constexpr int kGracia = 1000;

}  // namespace

std::string BuscaEnPath(const std::string& programa) { return soporte::BuscaEnPath(programa); }

ServidorX::ServidorX(int anchura, int altura) {
  const std::string xvfb = BuscaEnPath("Xvfb");
  if (xvfb.empty()) {
    motivo_ = "Xvfb no está instalado";
    return;
  }
  int tubo[2];
  if (pipe(tubo) != 0) {
    motivo_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const std::string pantalla = std::to_string(anchura) + "x" + std::to_string(altura) + "x24";
  // -displayfd: the server picks a free display number and writes it there.
  soporte::Orden orden;
  orden.argumentos = {xvfb,  "-displayfd", std::to_string(tubo[1]), "-screen", "0", pantalla, "-nolisten",
                      "tcp", "-noreset"};
  orden.conserva = {tubo[1]};
  proceso_ = soporte::Proceso(orden);
  close(tubo[1]);
  std::string leido;
  pollfd espera{tubo[0], POLLIN, 0};
  while (proceso_.Pid() > 0 && leido.find('\n') == std::string::npos && poll(&espera, 1, 20000) > 0) {
    char buf[32];
    ssize_t n = read(tubo[0], buf, sizeof buf);
    if (n <= 0) break;
    leido.append(buf, static_cast<std::size_t>(n));
  }
  close(tubo[0]);
  if (proceso_.Pid() <= 0 || leido.find('\n') == std::string::npos) {
    motivo_ = "Xvfb no ha arrancado";
    proceso_.Termina();
    return;
  }
  pantalla_ = ":" + leido.substr(0, leido.find('\n'));
}

ServidorX::~ServidorX() { proceso_.Termina(kGracia); }

namespace {

// The application's own connection to the X server, or nullptr.
xcb_connection_t* ConexionX() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool EsperaA(const std::function<bool()>& listo, int ms, int paso) {
  QElapsedTimer reloj;
  reloj.start();
  while (!listo()) {
    if (reloj.elapsed() > ms) return listo();
    QTest::qWait(paso);
  }
  return true;
}

QImage CapturaPantalla(const QRect& zona) {
  xcb_connection_t* c = ConexionX();
  if (!c) return {};
  const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const QRect entera(0, 0, pantalla->width_in_pixels, pantalla->height_in_pixels);
  const QRect r = zona.isEmpty() ? entera : zona.intersected(entera);
  if (r.isEmpty()) return {};
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pantalla->root, static_cast<int16_t>(r.x()),
                    static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()),
                    ~0u),
      nullptr);
  if (!img) return {};
  QImage imagen;
  // A 24-bit screen keeps each pixel in 32 bits, the order of Format_RGB32.
  if (img->depth == 24 && xcb_get_image_data_length(img) == r.width() * r.height() * 4)
    imagen = QImage(xcb_get_image_data(img), r.width(), r.height(), r.width() * 4, QImage::Format_RGB32).copy();
  free(img);
  return imagen;
}

void GuardaCaptura(const QImage& imagen, const std::string& nombre) {
  const char* carpeta = std::getenv("TROVALIS_CAPTURAS");
  if (!carpeta || !*carpeta || imagen.isNull()) return;
  const QSize s = QGuiApplication::primaryScreen()->size();
  imagen.save(
      QString("%1/%2-%3x%4.png").arg(carpeta).arg(QString::fromStdString(nombre)).arg(s.width()).arg(s.height()));
}

bool HayGestorDeVentanas() {
  xcb_connection_t* c = ConexionX();
  if (!c) return false;
  // A window manager is the one client that redirects the root window's
  // substructure; the server reports the union of every client's events.
  xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, raiz), nullptr);
  if (!a) return false;
  const bool hay = (a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
  free(a);
  return hay;
}

GestorVentanas::GestorVentanas() {
  // evilwm: small, answers the maximise requests, and brings in no fonts
  // that would change how the other tests lay out their text.
  const std::string gestor = BuscaEnPath("evilwm");
  if (gestor.empty()) {
    motivo_ = "evilwm no está instalado (scripts/instalar-dependencias)";
    return;
  }
  // Its title font: the core font "fixed" that every X server has.
  soporte::Orden orden;
  orden.argumentos = {gestor, "-fn", "fixed"};
  proceso_ = soporte::Proceso(orden);
  if (proceso_.Pid() <= 0) motivo_ = "evilwm no ha arrancado";
}

GestorVentanas::~GestorVentanas() { proceso_.Termina(kGracia); }

}  // namespace pantalla
