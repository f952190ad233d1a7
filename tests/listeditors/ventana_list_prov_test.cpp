// The multiplier reference lists window, offscreen, over a main window kept
// in plain containers: the grids, the built-in lists, a refused element and
// its box, the frames of the kinds not in use, the suffix boxes, accepting.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "enlace_prov_prueba.h"
#include "listeditors/list_prov.h"
#include "soporte/mensajes_guion.h"

using namespace listeditors;
using plataforma::Respuesta;
using Lista = std::vector<std::string>;

namespace {

using L = listas::ListaTrabajo;

// sendEvent delivers the key synchronously. A key of 0 with a text is how characters are typed.
// ASSERT_NE only returns from this helper.
void Pulsa(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
  ASSERT_NE(w, nullptr);
  QKeyEvent evento(QEvent::KeyPress, tecla, mod, texto);
  QApplication::sendEvent(w, &evento);
}
void Tecla(QWidget& ventana, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QWidget* foco = QApplication::focusWidget();
  // Without a focused widget the key goes to the window itself.
  Pulsa(foco ? foco : &ventana, tecla, mod);
}
void Escribe(QLineEdit* celda, const QString& texto) {
  ASSERT_NE(celda, nullptr);
  celda->setFocus();
  // Selecting everything first makes the typed characters replace the cell's text.
  celda->selectAll();
  for (QChar c : texto) Pulsa(celda, 0, Qt::NoModifier, QString(c));
}
template <typename T = QPushButton>
T* Control(QWidget& w, const char* nombre) {
  // A missing control is reported through EXPECT, and nullptr is returned.
  auto* c = w.findChild<T*>(nombre);
  EXPECT_NE(c, nullptr) << nombre;
  return c;
}
// The Base colour is the cell's background, which the tests read to see highlighting.
QColor Fondo(QLineEdit* c) { return c->palette().color(QPalette::Base); }

class VentanaListProv : public ::testing::Test {
 protected:
  VentanaListProv() {
    for (const char* o : {"CadaProv", "ProvPorBanda", "CadaDistrito", "CadaSufijo"}) enlace.opciones[o] = true;
    // The two provinces have empty marks, one mark per province.
    enlace.listas[L::ListaProv] = {"M", "TO"};
    enlace.listas[L::ListaExProv] = {"", ""};
    enlace.listas[L::ListaExPaises] = {"CT"};  // countries not in use
    // The window shows the second and fifth flags as the PrimeraLetra and UltimaLetra boxes
    // checked.
    enlace.sufijo = {false, true, false, false, true};
  }
  ListProv& Abre() {
    w = std::make_unique<ListProv>(enlace);
    w->show();
    // Activating the window and processing events lets focusWidget report the initial focus.
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    return *w;
  }
  Lista Columna(int modo, int columna, int filas) {
    Lista r;
    for (int f = 0; f < filas; ++f) r.push_back(w->Celda(modo, f, columna)->text().toStdString());
    return r;
  }
  prueba::EnlaceProv enlace;
  std::unique_ptr<ListProv> w;
};

TEST_F(VentanaListProv, CuadriculasYEstadoInicial) {
  ListProv& v = Abre();
  EXPECT_EQ(v.windowTitle(), "Configuración avanzada");
  // Each kind's grid has a fixed number of rows: a cell named "<kind>_<rows-1>" exists and
  // "<kind>_<rows>" does not.
  const int filas[] = {14, 14, 5, 4, 4, 17};
  const char* nombres[] = {"Provincia", "Distrito", "Pais", "Prefijo", "ZonaCQ", "Estacion"};
  for (int modo = 0; modo < kNumeroListasProv; ++modo) {
    EXPECT_EQ(v.Modelo().Lista(modo).NumeroLineas, filas[modo]);
    EXPECT_NE(v.findChild<QLineEdit*>(QString("%1_%2").arg(nombres[modo]).arg(filas[modo] - 1)), nullptr)
        << nombres[modo];
    EXPECT_EQ(v.findChild<QLineEdit*>(QString("%1_%2").arg(nombres[modo]).arg(filas[modo])), nullptr);
  }
  EXPECT_EQ(v.Celda(LProvincias, 1, 0)->text(), "TO");
  // Serie shows the 1-based row number.
  EXPECT_EQ(v.Serie(LProvincias, 1)->text(), "2");
  EXPECT_EQ(v.Celda(LProvincias, 0, 0)->maxLength(), 6);
  EXPECT_EQ(v.Celda(LProvincias, 13, 1)->maxLength(), 2);
  // Countries not in use: their button and frame are off and the list empty.
  EXPECT_FALSE(Control(v, "ConfPaises")->isEnabled());
  EXPECT_FALSE(Control<QGroupBox>(v, "CodigosPaises")->isEnabled());
  EXPECT_EQ(v.Celda(LPaises, 0, 0)->text(), "");
  EXPECT_TRUE(Control(v, "ConfProv")->isEnabled());
  EXPECT_TRUE(Control<QGroupBox>(v, "FormatoSufijo")->isEnabled());
  EXPECT_TRUE(Control<QCheckBox>(v, "PrimeraLetra")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(v, "UltimaLetra")->isChecked());
  EXPECT_EQ(Control(v, "Finalizar")->text(), "F10   &Finalizar Configurar");
  EXPECT_EQ(Control(v, "ConfEstaciones")->text(), "Configurar Mult. Estaciones");
  EXPECT_EQ(Control(v, "InsertarProv")->text(), "Insertar Matrículas EA");
  EXPECT_FALSE(Control(v, "InsertarProv")->isEnabled());
  EXPECT_TRUE(Control(v, "Aceptar")->isEnabled());
  // The window opens with the focus on Cancelar.
  EXPECT_EQ(QApplication::focusWidget(), Control(v, "Cancelar"));
  EXPECT_EQ(Control<QLabel>(v, "Informacion")->text().toStdString(), EditorListProv::TextoAyuda(1));
}

TEST_F(VentanaListProv, MatriculasDosVecesYDistritos) {
  ListProv& v = Abre();
  Control(v, "ConfProv")->click();
  // ConfProv puts the focus on row 1's number cell and paints it (255, 255, 0).
  EXPECT_EQ(QApplication::focusWidget(), v.Serie(LProvincias, 0));
  EXPECT_EQ(Fondo(v.Serie(LProvincias, 0)), QColor(255, 255, 0));
  // Inserting twice still leaves exactly MatriculasEA, with nothing appended twice.
  for (int vez = 0; vez < 2; ++vez) {
    Control(v, "InsertarProv")->click();
    EXPECT_EQ(v.Modelo().Lista(LProvincias).Lista(L::ListaProv), EditorListProv::MatriculasEA());
  }
  EXPECT_EQ(Columna(LProvincias, 0, 3), (Lista{"AV", "BU", "C"}));
  // End moves to the last of the 52 entries, which shows in grid row 9.
  Tecla(v, Qt::Key_End);
  EXPECT_EQ(v.Serie(LProvincias, 9)->text(), "52");
  EXPECT_EQ(v.Celda(LProvincias, 9, 0)->text(), "ML");
  // F10 ends configuring and disables the insert button again.
  Tecla(v, Qt::Key_F10);
  EXPECT_FALSE(Control(v, "InsertarProv")->isEnabled());
  Control(v, "ConfDistritos")->click();
  Control(v, "InsertarDist")->click();
  // The nine districts fill rows 0 to 8, and row 9 stays empty.
  EXPECT_EQ(Columna(LDistritos, 0, 10), (Lista{"EA1", "EA2", "EA3", "EA4", "EA5", "EA6", "EA7", "EA8", "EA9", ""}));
  EXPECT_EQ(QApplication::focusWidget(), Control(v, "InsertarDist"));
  Tecla(v, Qt::Key_F10);
  Control(v, "Aceptar")->click();
  EXPECT_FALSE(v.isVisible());
  // Aceptar writes back 52 provinces with 52 empty marks and 9 districts, and leaves the suffix
  // flags as they were.
  EXPECT_EQ(enlace.listas[L::ListaProv].size(), 52u);
  EXPECT_EQ(enlace.listas[L::ListaExProv], Lista(52, ""));
  EXPECT_EQ(enlace.listas[L::ListaDistritos].size(), 9u);
  EXPECT_EQ(enlace.sufijo, (FormatoSufijo{false, true, false, false, true}));
}

TEST_F(VentanaListProv, DuplicadoYMarcaRechazados) {
  ListProv& v = Abre();
  Control(v, "ConfProv")->click();
  Tecla(v, Qt::Key_Down);
  // The first Down reaches row 2 (TO); the second goes past the end and opens new row 3.
  Tecla(v, Qt::Key_Down);  // new row 3
  QLineEdit* codigo = v.Celda(LProvincias, 2, 0);
  QLineEdit* marca = v.Celda(LProvincias, 2, 1);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  EXPECT_EQ(v.Serie(LProvincias, 2)->text(), "3");
  Escribe(codigo, "to");
  // The code is upper-cased as it is typed, and the cell is painted (0, 255, 255) while it is
  // edited.
  EXPECT_EQ(codigo->text(), "TO");
  EXPECT_EQ(Fondo(codigo), QColor(0, 255, 255));
  soporte::Mensajes().Espera(Respuesta::Aceptar, "El Código de Provincia ya está registrado");
  // F12 commits; the duplicate TO is refused and the focus stays on the code.
  Tecla(v, Qt::Key_F12);
  EXPECT_EQ(QApplication::focusWidget(), codigo);
  Escribe(codigo, "gu");
  // Enter moves from the code to the mark.
  Pulsa(codigo, Qt::Key_Return);  // Enter: to the mark
  EXPECT_EQ(QApplication::focusWidget(), marca);
  Escribe(marca, "no");
  soporte::Mensajes().Espera(Respuesta::Aceptar, "Solo se admite SI o nada");
  Tecla(v, Qt::Key_F12);
  EXPECT_EQ(QApplication::focusWidget(), marca);
  ASSERT_EQ(soporte::Mensajes().Cajas().size(), 2u);
  EXPECT_EQ(soporte::Mensajes().Cajas()[0].titulo, "VERIFICAR PROVINCIA");
  // Both titles are compared exactly as the window sets them.
  EXPECT_EQ(soporte::Mensajes().Cajas()[1].titulo, "VERIFICAR ESCLUIR");
  Escribe(marca, "si");
  Tecla(v, Qt::Key_F12);
  // With "SI" the row is appended, and the mark's background returns to white.
  EXPECT_EQ(v.Modelo().Lista(LProvincias).Lista(L::ListaProv), (Lista{"M", "TO", "GU"}));
  EXPECT_EQ(v.Modelo().Lista(LProvincias).Lista(L::ListaExProv), (Lista{"", "", "SI"}));
  EXPECT_EQ(Fondo(marca), QColor(Qt::white));
  // The province number cells refuse typing.
  Pulsa(v.Serie(LProvincias, 0), 0, Qt::NoModifier, "7");
  EXPECT_EQ(v.Serie(LProvincias, 0)->text(), "1");
}

TEST_F(VentanaListProv, TerceraYUltimaLetraSeExcluyen) {
  ListProv& v = Abre();
  auto* tercera = Control<QCheckBox>(v, "TerceraLetra");
  auto* ultima = Control<QCheckBox>(v, "UltimaLetra");
  // The two boxes exclude each other: checking one unchecks the other.
  tercera->click();
  EXPECT_TRUE(tercera->isChecked());
  EXPECT_FALSE(ultima->isChecked());
  ultima->click();
  EXPECT_FALSE(tercera->isChecked());
  EXPECT_TRUE(ultima->isChecked());
  Control<QCheckBox>(v, "ExcluirPropiaProv")->click();
  // Cancelar discards the clicks, so enlace.excluir keeps its default value.
  Control(v, "Cancelar")->click();
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(enlace.excluir, (ExcluirPropios{}));
}

}  // namespace
