// The built program itself, as `./run` starts it, on the private X server:
// a working folder prepared by scripts/preparar-carpeta, the binary started
// in it, and nothing but real X input (xdotool moves the pointer and sends
// keys and clicks through XTEST, as a keyboard and a mouse would). Each
// window it opens is then read back from the server with one GetImage of the
// root window, the pixels the screen shows, and must show its body in the
// window colour and some text (pantalla::CapturaPantalla says why one
// request on the root window).
#include <xcb/xcb.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "database/carpetas.h"
#include "mail/sumidero_smtp.h"
#include "mainwindow/fixture_principal.h"
#include "pantalla/concurso_prueba.h"
#include "pantalla/servidor_x.h"
#include "soporte/base64.h"
#include "soporte/ficheros.h"
#include "soporte/procesos.h"

namespace {

// Runs a program to its end, in `carpeta`, its output thrown away. Its exit
// code, or -1 when it could not run.
int Ejecuta(const std::vector<std::string>& argumentos, const std::string& carpeta = {}) {
  soporte::Orden orden;
  orden.argumentos = argumentos;
  orden.carpeta = carpeta;
  return soporte::Ejecuta(orden);
}

// The program, started in a working folder, in its own process group; its
// output goes to trovalis.log there. Ended when the object goes (SIGTERM,
// then SIGKILL after 2 s), or with the test however it ends.
class Programa {
 public:
  explicit Programa(const std::string& carpeta) {
    soporte::Orden orden;
    orden.argumentos = {TROVALIS_PROGRAMA};
    orden.carpeta = carpeta;
    orden.salida = carpeta + "/trovalis.log";
    proceso_ = soporte::Proceso(orden);
  }
  ~Programa() { proceso_.Termina(2000); }
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;
  // False once the program has ended.
  bool Vivo() { return proceso_.Vivo(); }

 private:
  soporte::Proceso proceso_;
};

// A top-level window of the program as the server has it: its title and
// where its inside is on the screen (without a window manager's frame).
struct VentanaX {
  xcb_window_t Id = 0;
  std::string Titulo;
  QRect Geometria;
};

// The test's own connection to the server: the windows it shows.
class Servidor {
 public:
  Servidor() {
    conexion_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conexion_)) return;
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(conexion_)).data;
    raiz_ = pantalla->root;
    nombreUtf8_ = Atomo("_NET_WM_NAME");
    utf8_ = Atomo("UTF8_STRING");
  }
  ~Servidor() { xcb_disconnect(conexion_); }
  Servidor(const Servidor&) = delete;
  Servidor& operator=(const Servidor&) = delete;
  bool Conectado() const { return raiz_ != 0; }

  // Every viewable window that has a title, top of the stack first.
  std::vector<VentanaX> Ventanas() {
    std::vector<VentanaX> lista;
    Recorre(raiz_, lista);
    return {lista.rbegin(), lista.rend()};
  }

 private:
  xcb_atom_t Atomo(const char* nombre) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        conexion_, xcb_intern_atom(conexion_, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
  }

  std::string Propiedad(xcb_window_t w, xcb_atom_t nombre, xcb_atom_t tipo) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(conexion_, xcb_get_property(conexion_, 0, w, nombre, tipo, 0, 1024), nullptr);
    std::string valor;
    if (r && r->type == tipo)
      valor.assign(static_cast<const char*>(xcb_get_property_value(r)),
                   static_cast<std::size_t>(xcb_get_property_value_length(r)));
    free(r);
    return valor;
  }

  void Recorre(xcb_window_t padre, std::vector<VentanaX>& lista) {
    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(conexion_, xcb_query_tree(conexion_, padre), nullptr);
    if (!arbol) return;
    const xcb_window_t* hijos = xcb_query_tree_children(arbol);
    const int n = xcb_query_tree_children_length(arbol);
    // Bottom of the stack first, as the server lists them.
    for (int i = 0; i < n; ++i) {
      const xcb_window_t w = hijos[i];
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(conexion_, xcb_get_window_attributes(conexion_, w), nullptr);
      const bool visible = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      free(a);
      if (!visible) continue;
      std::string titulo = Propiedad(w, nombreUtf8_, utf8_);
      if (titulo.empty()) titulo = Propiedad(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
      if (titulo.empty()) {
        // A window manager's frame: the program's window is inside.
        Recorre(w, lista);
        continue;
      }
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conexion_, xcb_get_geometry(conexion_, w), nullptr);
      xcb_translate_coordinates_reply_t* t =
          xcb_translate_coordinates_reply(conexion_, xcb_translate_coordinates(conexion_, w, raiz_, 0, 0), nullptr);
      if (g && t) lista.push_back({w, titulo, QRect(t->dst_x, t->dst_y, g->width, g->height)});
      free(g);
      free(t);
    }
    free(arbol);
  }

  xcb_connection_t* conexion_ = nullptr;
  xcb_window_t raiz_ = 0;
  xcb_atom_t nombreUtf8_ = 0;
  xcb_atom_t utf8_ = 0;
};

// What a grab of a window shows: the share of pure black in its body, the
// share of the window colour, and how many pixels are dark enough to be
// text.
struct Vista {
  double Negro = 1;
  double Fondo = 0;
  long Oscuros = 0;
};

Vista Mira(const QImage& imagen) {
  Vista v;
  if (imagen.isNull()) return v;
  // The window colour, whether the window is active or not.
  const QPalette paleta = QApplication::palette();
  std::set<QRgb> fondos{paleta.color(QPalette::Active, QPalette::Window).rgb() & 0xffffff,
                        paleta.color(QPalette::Inactive, QPalette::Window).rgb() & 0xffffff};
  long total = 0, negros = 0, deFondo = 0;
  // The outermost pixels are the border.
  for (int y = 2; y < imagen.height() - 2; ++y)
    for (int x = 2; x < imagen.width() - 2; ++x) {
      const QRgb c = imagen.pixel(x, y) & 0xffffff;
      ++total;
      if (c == 0) ++negros;
      if (fondos.count(c)) ++deFondo;
      if (qGray(c) < 100) ++v.Oscuros;
    }
  if (total == 0) return v;
  v.Negro = double(negros) / double(total);
  v.Fondo = double(deFondo) / double(total);
  return v;
}

// Saves a grab when TROVALIS_CAPTURAS names a folder (to look at them).
void GuardaCaptura(const QImage& imagen, const std::string& nombre) {
  pantalla::GuardaCaptura(imagen, "programa-" + nombre);
}

class ProgramaEnPantalla : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!pantalla::Servidor()) GTEST_SKIP() << pantalla::MotivoSinServidor();
    xdotool_ = pantalla::BuscaEnPath("xdotool");
    if (xdotool_.empty()) GTEST_SKIP() << "xdotool no está instalado (scripts/instalar-dependencias)";
    ASSERT_TRUE(x_.Conectado());
    if (GetParam()) {
      gestor_ = std::make_unique<pantalla::GestorVentanas>();
      ASSERT_TRUE(gestor_->Disponible()) << gestor_->Motivo();
      ASSERT_TRUE(Espera([] { return pantalla::HayGestorDeVentanas(); }, 15000))
          << "el gestor de ventanas no ha arrancado";
    }
  }
  void TearDown() override {
    programa_.reset();
    gestor_.reset();
  }

  std::string Sufijo() const { return GetParam() ? "-con-gestor" : "-sin-gestor"; }

  // Waits, polling, until `listo` holds or the time runs out (generous: a
  // loaded machine starts the program slowly).
  static bool Espera(const std::function<bool()>& listo, int ms = 20000) { return pantalla::EsperaA(listo, ms, 50); }

  // Prepares the folder as ./run does and starts the program in it.
  void Arranca(const std::string& carpeta) {
    ASSERT_EQ(Ejecuta({TROVALIS_PREPARAR_CARPETA, TROVALIS_BUILD, carpeta}), 0) << "preparar-carpeta";
    programa_ = std::make_unique<Programa>(carpeta);
  }

  // From the main window, once it shows, F7 opens the mail window, which is
  // waited for until painted (`captura` names its grab).
  void AbreCorreo(std::optional<VentanaX>& correo, const std::string& captura);

  // The top-most window whose title starts with `titulo`, once it is shown.
  std::optional<VentanaX> EsperaVentana(const std::string& titulo, bool exacto = true) {
    std::optional<VentanaX> hallada;
    Espera([&] {
      for (const VentanaX& v : x_.Ventanas())
        if (exacto ? v.Titulo == titulo : v.Titulo.rfind(titulo, 0) == 0) {
          hallada = v;
          return true;
        }
      return !programa_->Vivo();
    });
    if (!hallada) GuardaCaptura(pantalla::CapturaPantalla(), "sin-" + titulo + Sufijo());
    return hallada;
  }

  bool EsperaCierre(xcb_window_t id) {
    return Espera([&] {
      for (const VentanaX& v : x_.Ventanas())
        if (v.Id == id) return false;
      return true;
    });
  }

  // Real input: the pointer, keys and clicks go through XTEST, to whatever
  // window the server gives them to.
  void Xdotool(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), xdotool_);
    EXPECT_EQ(Ejecuta(argumentos), 0) << argumentos[1];
  }
  void PunteroA(const QPoint& p) { Xdotool({"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y())}); }
  void Tecla(const std::string& tecla) { Xdotool({"key", "--delay", "50", tecla}); }
  void Escribe(const std::string& texto) { Xdotool({"type", "--delay", "50", texto}); }
  void Pulsa(const QPoint& p) {
    PunteroA(p);
    Xdotool({"click", "1"});
  }

  // Grabs the window once it has had the time to paint (up to the time
  // limit: a loaded machine paints late) and checks what the screen shows.
  // `fondoMinimo`: the share of the window colour a body of that kind shows.
  void EsperaPintada(const VentanaX& v, const std::string& nombre, double fondoMinimo, long oscurosMinimos) {
    SCOPED_TRACE(nombre + Sufijo() + ": \"" + v.Titulo + "\"");
    Vista vista;
    QImage imagen;
    const bool pintada = Espera(
        [&] {
          imagen = pantalla::CapturaPantalla(v.Geometria);
          vista = Mira(imagen);
          return vista.Negro < 0.02 && vista.Fondo > fondoMinimo && vista.Oscuros >= oscurosMinimos;
        },
        10000);
    GuardaCaptura(pantalla::CapturaPantalla(), nombre + Sufijo());
    EXPECT_TRUE(pintada);
    EXPECT_LT(vista.Negro, 0.02) << "cuerpo negro";
    EXPECT_GT(vista.Fondo, fondoMinimo) << "cuerpo sin el color de ventana";
    EXPECT_GE(vista.Oscuros, oscurosMinimos) << "sin texto";
  }

  // A message box: grabbed, checked, then answered with Return with the
  // pointer over it, and gone.
  void CajaPintadaYCerrada(const std::string& titulo, const std::string& nombre) {
    const std::optional<VentanaX> caja = EsperaVentana(titulo);
    ASSERT_TRUE(caja) << "no se ha abierto la caja \"" << titulo << "\"";
    EsperaPintada(*caja, nombre, 0.5, 40);
    PunteroA(caja->Geometria.center());
    Tecla("Return");
    EXPECT_TRUE(EsperaCierre(caja->Id)) << "la caja \"" << titulo << "\" no se ha cerrado";
  }

  Servidor x_;
  std::unique_ptr<Programa> programa_;

 private:
  std::string xdotool_;
  std::unique_ptr<pantalla::GestorVentanas> gestor_;
};

// Where the clicked controls are in their window: a distance from one of
// its corners, as the layouts place them (the bottom rows of buttons follow
// the bottom edge when a larger screen makes the window taller).
struct Punto {
  int X, Y;
  bool DesdeDerecha = false, DesdeAbajo = false;
  QPoint En(const QRect& v) const {
    return {DesdeDerecha ? v.right() - X : v.left() + X, DesdeAbajo ? v.bottom() - Y : v.top() + Y};
  }
};
const Punto kMargenPrincipal{8, 8};

void ProgramaEnPantalla::AbreCorreo(std::optional<VentanaX>& correo, const std::string& captura) {
  const std::optional<VentanaX> principal = EsperaVentana("Trovalis - ", false);
  ASSERT_TRUE(principal) << "no se ha abierto la ventana principal";
  EsperaPintada(*principal, "principal-concurso", 0.15, 1000);
  Pulsa(kMargenPrincipal.En(principal->Geometria));
  Tecla("F7");
  correo = EsperaVentana("Gestión de Correo para FICHEROS CABRILLO");
  ASSERT_TRUE(correo) << "no se ha abierto la ventana de correo";
  EsperaPintada(*correo, captura, 0.15, 1000);
}
const Punto kCampoNombre{475, 50};
const Punto kCampoEdicion{857, 50};
const Punto kBotonCategorias{670, 81, false, true};
const Punto kBotonEstacionesEspeciales{173, 81, false, true};
const Punto kAceptarFormato{132, 39, false, true};
const Punto kCancelarFormato{133, 39, true, true};

TEST_P(ProgramaEnPantalla, LasCajasDelProgramaPintanTrasTeclasYClicsReales) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  ASSERT_NO_FATAL_FAILURE(Arranca(carpeta.path().toStdString()));

  // The start-up box of a folder without contests.
  ASSERT_NO_FATAL_FAILURE(CajaPintadaYCerrada("DEFINA ALGUN CONCURSO", "inicio"));
  const std::optional<VentanaX> principal = EsperaVentana("Trovalis - ", false);
  ASSERT_TRUE(principal) << "no se ha abierto la ventana principal";
  EsperaPintada(*principal, "principal", 0.15, 1000);

  // Create, then accept with every field empty: the box of the first field.
  // A click on the window's margin first: without a window manager nobody
  // else makes the window the active one.
  Pulsa(kMargenPrincipal.En(principal->Geometria));
  Tecla("F2");
  Tecla("F12");
  ASSERT_NO_FATAL_FAILURE(CajaPintadaYCerrada("Concurso", "caja-concurso"));

  // Name and edition typed, then the format window, clicked open.
  Pulsa(kCampoNombre.En(principal->Geometria));
  Escribe("PRUEBA");
  Pulsa(kCampoEdicion.En(principal->Geometria));
  Escribe("2025");
  Pulsa(kBotonCategorias.En(principal->Geometria));
  const std::optional<VentanaX> formato = EsperaVentana("Configurar FORMATO CABRILLO");
  ASSERT_TRUE(formato) << "no se ha abierto la ventana de formato";
  EsperaPintada(*formato, "formato", 0.15, 1000);

  // Accepting it with no mailbox: its box, which has no title of its own.
  Pulsa(kAceptarFormato.En(formato->Geometria));
  ASSERT_NO_FATAL_FAILURE(CajaPintadaYCerrada("trovalis", "caja-formato"));
  Pulsa(kCancelarFormato.En(formato->Geometria));
  ASSERT_TRUE(EsperaCierre(formato->Id)) << "la ventana de formato no se ha cerrado";

  // A list editor, clicked open from the main window shown again.
  ASSERT_TRUE(EsperaVentana("Trovalis - ", false)) << "la ventana principal no ha vuelto";
  Pulsa(kBotonEstacionesEspeciales.En(principal->Geometria));
  const std::optional<VentanaX> lista = EsperaVentana("Multiplicadores Especiales");
  ASSERT_TRUE(lista) << "no se ha abierto el editor de listas";
  EsperaPintada(*lista, "editor-listas", 0.15, 300);
}

TEST_P(ProgramaEnPantalla, LasVentanasDeCorreoYDeCrucePintanTrasTeclasReales) {
  // A working folder with one contest and its Cabrillo format, prepared
  // further (mail profile and Maildir) by preparar-carpeta.
  prueba::CarpetaPrueba carpeta;
  pantalla::PreparaConcursoPrueba(carpeta);
  ASSERT_NO_FATAL_FAILURE(Arranca(carpeta.Ruta()));

  // F7: the mail window takes the main window's place.
  std::optional<VentanaX> correo;
  ASSERT_NO_FATAL_FAILURE(AbreCorreo(correo, "correo"));

  // F3 there: the cross-check window.
  PunteroA(correo->Geometria.center());
  Tecla("F3");
  const std::optional<VentanaX> cruce = EsperaVentana("Cruzar Listas y Calcular Puntos");
  ASSERT_TRUE(cruce) << "no se ha abierto la ventana de cruce";
  EsperaPintada(*cruce, "cruce", 0.15, 1000);
}

// A mail to the contest's mailbox with a log of the test data attached,
// dropped into the inbox Maildir as an unread mail.
void DejaCorreo(const std::string& carpeta, int numero, const std::string& log) {
  const std::string contenido = soporte::LeeFichero(std::string(TROVALIS_DATOS_PRUEBA) + "/mail/logs/" + log);
  const std::string correo =
      "From: p" + std::to_string(numero) + "@example.org\r\nTo: concurso@example.org\r\nSubject: LISTA " +
      log.substr(0, log.find('.')) +
      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xx\"\r\n\r\n"
      "--xx\r\nContent-Type: text/plain\r\n\r\nAdjunto mi lista.\r\n"
      "--xx\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
      log + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + soporte::Base64(contenido) + "--xx--\r\n";
  const std::string nombre = "correo" + std::to_string(numero) + ".prueba";
  std::ofstream(carpeta + "/Correo/tmp/" + nombre, std::ios::binary) << correo;
  std::filesystem::rename(carpeta + "/Correo/tmp/" + nombre, carpeta + "/Correo/new/" + nombre);
}

std::size_t Ficheros(const std::string& carpeta) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta)) ++n;
  return n;
}
std::size_t CorreosSinLeer(const std::string& carpeta) { return Ficheros(carpeta + "/Correo/new"); }

// The progress row of a grab of the mail window: the column where the
// bar's blue chunk begins, and how far the dark pixels of the step label's
// text reach to its left on the bar's rows (-1 when there is no bar).
int FinTextoProceso(const QImage& imagen) {
  int arriba = -1, abajo = -1, barra = -1;
  for (int y = imagen.height() / 2; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QRgb c = imagen.pixel(x, y);
      if (qBlue(c) < 150 || qBlue(c) < qRed(c) + 60) continue;
      if (arriba < 0) arriba = y;
      abajo = y;
      if (barra < 0 || x < barra) barra = x;
    }
  if (barra < 0) return -1;
  int fin = 0;
  for (int y = arriba; y <= abajo; ++y)
    for (int x = 0; x < barra - 3; ++x)
      if (qGray(imagen.pixel(x, y)) < 100) fin = std::max(fin, x);
  return fin;
}

// The step label of the mail window, stopped with real keys: between two
// sessions it no longer announces the next one but says that intake is
// stopped (a shorter text); during a session it says at once, after the log
// and the count, that intake stops when the session ends (a longer text),
// while the session takes in the rest of its mails; then it says intake is
// stopped.
TEST_P(ProgramaEnPantalla, LaEtiquetaDelCorreoDiceQueLaLecturaSeDetiene) {
  prueba::CarpetaPrueba carpeta;
  pantalla::PreparaConcursoPrueba(carpeta);
  EstadoConcurso estado;
  estado.CarpetaTrabajo = carpeta.Ruta();
  estado.NombreConcurso = "CONCURSO PRUEBA";
  ASSERT_TRUE(CreaArbolCarpetasConcurso(estado, "CONCURSO PRUEBA", "2026").empty());
  ASSERT_NO_FATAL_FAILURE(Arranca(carpeta.Ruta()));

  std::optional<VentanaX> correo;
  ASSERT_NO_FATAL_FAILURE(AbreCorreo(correo, "correo"));
  PunteroA(correo->Geometria.center());

  // Waits until the label's text ends where `cumple` wants it, the same in
  // two grabs in a row (the screen may lag the program on a loaded
  // machine), or until `sigue` no longer holds; keeps the grab.
  auto Etiqueta = [&](const std::string& nombre, const std::function<bool(int)>& cumple,
                      const std::function<bool()>& sigue = [] { return true; }) {
    int fin = -1, antes = -2;
    QImage imagen;
    const bool visto = Espera([&] {
      imagen = pantalla::CapturaPantalla(correo->Geometria);
      antes = std::exchange(fin, FinTextoProceso(imagen));
      return (fin == antes && cumple(fin)) || !sigue();
    }) && cumple(fin);
    GuardaCaptura(imagen, nombre + Sufijo());
    EXPECT_TRUE(visto) << nombre << ": el texto acaba en " << fin;
    return fin;
  };

  // One session, then the label announces the next.
  DejaCorreo(carpeta.Ruta(), 0, "QQ6STU.LOG");
  Tecla("F2");
  ASSERT_TRUE(Espera(
      [&] { return CorreosSinLeer(carpeta.Ruta()) == 0 && Ficheros(carpeta.Ruta() + "/Correo/Salida/new") == 1; }));
  const int esperando = Etiqueta("correo-esperando", [](int fin) { return fin > 0; });
  // Esc: intake is stopped, and the label says so instead.
  Tecla("Escape");
  Etiqueta("correo-detenido", [&](int fin) { return fin > 0 && fin < esperando - 40; });

  // A long session, stopped as soon as it runs: the stop shows while its
  // mails are still being taken in, and all of them are.
  const char* const logs[] = {"QQ6STU.LOG", "QQ1ABC.LOG", "QQ5PQR.LOG"};
  for (int i = 1; i <= 500; ++i) DejaCorreo(carpeta.Ruta(), i, logs[i % 3]);
  Tecla("F2");
  Tecla("Escape");
  Etiqueta(
      "correo-deteniendo", [&](int fin) { return fin > esperando + 100; },
      [&] { return CorreosSinLeer(carpeta.Ruta()) > 0; });
  ASSERT_TRUE(Espera([&] { return CorreosSinLeer(carpeta.Ruta()) == 0; }, 120000));
  Etiqueta("correo-detenido-tras-sesion", [&](int fin) { return fin > 0 && fin < esperando - 40; });
}

INSTANTIATE_TEST_SUITE_P(Gestor, ProgramaEnPantalla, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ConGestorDeVentanas" : "SinGestorDeVentanas"; });

// The mail robot left alone, with a window manager as on a desktop: its
// failures wait for nobody.
class RobotEnPantalla : public ProgramaEnPantalla {
 protected:
  // The mails an SMTP sink has taken, and the lines of the journal of
  // incidents.
  static std::size_t Tomados(const std::string& maildir) {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(maildir + "/new", ec)) n += f.is_regular_file();
    return n;
  }
  static std::vector<std::string> Diario(const std::string& carpeta) {
    std::istringstream f(soporte::LeeFichero(carpeta + "/Incidencias.txt"));
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    return lineas;
  }
  // A mail to the contest with a log attached.
  static std::string ConLog(const std::string& de, const std::string& log) {
    const std::string bytes = soporte::LeeFichero(std::string(TROVALIS_DATOS_PRUEBA) + "/mail/logs/" + log);
    return "From: " + de + "\r\nTo: concurso@example.org\r\nSubject: LISTA " + log.substr(0, log.find('.')) +
           "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xx\"\r\n\r\n"
           "--xx\r\nContent-Type: text/plain\r\n\r\nAdjunto mi lista.\r\n"
           "--xx\r\nContent-Type: text/plain; name=\"" + log + "\"\r\nContent-Disposition: attachment; filename=\"" +
           log + "\"\r\n\r\n" + bytes + "\r\n--xx--\r\n";
  }
  // A mail no session can ever take in: more header fields than the mail
  // layer reads.
  static std::string Envenenado(const std::string& de) {
    std::string m = "From: " + de + "\r\nTo: concurso@example.org\r\nSubject: LISTA\r\n";
    for (int i = 0; i < 10001; ++i) m += "X-R: r\r\n";
    return m + "\r\nAdjunto mi lista.\r\n";
  }
  static void Llega(const std::string& carpeta, const std::string& nombre, const std::string& correo) {
    const std::string tmp = carpeta + "/Correo/tmp/" + nombre;
    std::ofstream(tmp, std::ios::binary) << correo;
    std::filesystem::rename(tmp, carpeta + "/Correo/new/" + nombre);
  }
  // No top-level window of the program but the mail window: no box.
  std::vector<std::string> Otras() {
    std::vector<std::string> otras;
    for (const VentanaX& v : x_.Ventanas())
      if (v.Titulo != "Gestión de Correo para FICHEROS CABRILLO") otras.push_back(v.Titulo);
    return otras;
  }
};

TEST_P(RobotEnPantalla, LosFallosDeLasSesionesSeListanSinCajasYLaSiguienteLlegaASuHora) {
  prueba::CarpetaPrueba carpeta;
  pantalla::PreparaConcursoPrueba(carpeta);
  const std::string trabajo = carpeta.Ruta();
  // The sink refuses the first answer to the second poisoned mail's sender.
  pruebas_sumidero::SumideroSmtp sumidero(trabajo + "/../sumidero-" + std::to_string(getpid()),
                                          {"--rechaza", "qq8bom@:1"});
  ASSERT_TRUE(sumidero.Arranca());
  struct Borra {
    std::string ruta;
    ~Borra() {
      std::filesystem::remove_all(ruta);
      std::filesystem::remove(ruta + ".log");
    }
  } borra{sumidero.Buzon()};
  std::ofstream(trabajo + "/PerfilCorreo.txt", std::ios::binary)
      << "Entrada=Correo\r\nSmtp=smtp://127.0.0.1:" << sumidero.Puerto()
      << "\r\nRemitente=concurso@example.org\r\n";
  for (const char* sub : {"/Correo/tmp", "/Correo/new", "/Correo/cur"})
    std::filesystem::create_directories(trabajo + sub);
  Llega(trabajo, "1", Envenenado("qq9bom@example.org"));
  Llega(trabajo, "2", Envenenado("qq8bom@example.org"));
  Llega(trabajo, "3", ConLog("qq6stu@example.org", "QQ6STU.LOG"));
  // The program's home has no netrc to warn of; the test's own is given
  // back however the start ends.
  struct Casa {
    std::string antes;
    explicit Casa(const std::string& nueva) {
      if (const char* c = std::getenv("HOME")) antes = c;
      setenv("HOME", nueva.c_str(), 1);
    }
    ~Casa() { setenv("HOME", antes.c_str(), 1); }
  };
  {
    const Casa casa(trabajo);
    ASSERT_NO_FATAL_FAILURE(Arranca(trabajo));
  }

  std::optional<VentanaX> correo;
  ASSERT_NO_FATAL_FAILURE(AbreCorreo(correo, "robot-antes"));
  PunteroA(correo->Geometria.center());
  Tecla("F2");

  // The first session: two answers go, one is refused; three incidents.
  // Meanwhile no other window shows.
  std::vector<std::string> otras;
  auto SinOtras = [&] {
    if (otras.empty()) otras = Otras();
    return otras.empty();
  };
  ASSERT_TRUE(Espera([&] { return (!SinOtras()) || (Tomados(sumidero.Buzon()) == 2 && Diario(trabajo).size() == 3); },
                     60000))
      << "tomados " << Tomados(sumidero.Buzon()) << ", incidencias " << Diario(trabajo).size();
  EXPECT_TRUE(otras.empty()) << otras.front();
  QElapsedTimer reloj;
  reloj.start();
  const std::vector<std::string> diario = Diario(trabajo);
  EXPECT_NE(diario[0].find("El E-MAIL de qq9bom@example.org no se puede procesar"), std::string::npos) << diario[0];
  EXPECT_NE(diario[1].find("El E-MAIL de qq8bom@example.org no se puede procesar"), std::string::npos) << diario[1];
  EXPECT_NE(diario[2].find("Ha ocurrido un error durante el env\xEDo:  32002\r"), std::string::npos) << diario[2];
  EXPECT_TRUE(std::filesystem::exists(trabajo + "/CONCURSO PRUEBA_2026/ListasValidas/QQ6STU.LOG"));
  // Let the window paint the end of the session.
  QTest::qWait(1500);
  GuardaCaptura(pantalla::CapturaPantalla(), "robot-primera-sesion" + Sufijo());
  EXPECT_TRUE(Otras().empty());

  // A new log arrives; the next session, a minute after the first ended,
  // sends the refused answer and answers the log, without a box.
  Llega(trabajo, "4", ConLog("qq1abc@example.org", "QQ1ABC.LOG"));
  otras.clear();
  ASSERT_TRUE(Espera([&] { return !SinOtras() || Tomados(sumidero.Buzon()) == 4; }, 120000))
      << "tomados " << Tomados(sumidero.Buzon());
  const qint64 espera = reloj.elapsed();
  EXPECT_TRUE(otras.empty()) << otras.front();
  EXPECT_GE(espera, 45000);
  EXPECT_LE(espera, 100000);
  EXPECT_EQ(Diario(trabajo).size(), 3u);
  QTest::qWait(1500);
  GuardaCaptura(pantalla::CapturaPantalla(), "robot-segunda-sesion" + Sufijo());
  EXPECT_TRUE(Otras().empty());
  EXPECT_TRUE(std::filesystem::exists(trabajo + "/CONCURSO PRUEBA_2026/ListasValidas/QQ1ABC.LOG"));
}

INSTANTIATE_TEST_SUITE_P(Gestor, RobotEnPantalla, ::testing::Values(true),
                         [](const auto&) { return "ConGestorDeVentanas"; });

}  // namespace
