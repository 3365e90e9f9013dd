// The module QuiraVisor: Qt PDF's pages and search behind the screen's interface.
#include "app_quira/piezas/visor_de_pdf/paginas_con_buscador.h"

#include "app_quira/piezas/modulos.h"
#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"

#include <QVBoxLayout>

// The page view fills the widget with no margins and takes its focus; its readiness and
// unreadability signals are forwarded as the interface's own.
PaginasConBuscador::PaginasConBuscador(QWidget *parent)
    : PaginasDelPdf(parent), vista_(new VistaDePaginas)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
    setFocusProxy(vista_);
    connect(vista_, &VistaDePaginas::documentoListo, this, &PaginasDelPdf::documentoListo);
    connect(vista_, &VistaDePaginas::documentoIlegible, this, &PaginasDelPdf::documentoIlegible);
}

PaginasConBuscador::~PaginasConBuscador()
{
    // The searcher goes while vista_ still exists, since it was built on a reference to it.
    soltarBusqueda();
}

void PaginasConBuscador::abrir(const QByteArray &bytes, const QString &identidad, int pagina)
{
    vista_->abrir(bytes, identidad, pagina);
}

void PaginasConBuscador::setColores(const ColoresDelVisor &colores)
{
    vista_->setColores(colores);
}

void PaginasConBuscador::setLetraDeLaManija(const QFont &letra)
{
    vista_->setLetraDeLaManija(letra);
}

void PaginasConBuscador::setNombre(const QString &nombre)
{
    vista_->setAccessibleName(nombre);
}

void PaginasConBuscador::prepararBusqueda()
{
    // A second call keeps the current searcher and its state.
    if (buscador_)
        return;
    buscador_ = new BuscadorDeTexto(*vista_, this);
    connect(buscador_, &BuscadorDeTexto::cambio, this, &PaginasDelPdf::cambioDeBusqueda);
}

void PaginasConBuscador::soltarBusqueda()
{
    if (!buscador_)
        return;
    // Disconnected first so that nothing it sends while being deleted reaches cambioDeBusqueda.
    disconnect(buscador_, nullptr, this, nullptr);
    delete buscador_;
    buscador_ = nullptr;
}

void PaginasConBuscador::adelantarBusqueda()
{
    // Like every search call here, this does nothing before prepararBusqueda or after
    // soltarBusqueda.
    if (buscador_)
        buscador_->adelantar();
}

void PaginasConBuscador::buscar(const QRegularExpression &patron)
{
    if (buscador_)
        buscador_->buscar(patron);
}

void PaginasConBuscador::siguiente()
{
    if (buscador_)
        buscador_->siguiente();
}

void PaginasConBuscador::anterior()
{
    if (buscador_)
        buscador_->anterior();
}

void PaginasConBuscador::reiniciar()
{
    if (buscador_)
        buscador_->reiniciar();
}

bool PaginasConBuscador::buscando() const
{
    return buscador_ && buscador_->buscando();
}

bool PaginasConBuscador::sinLeer() const
{
    return buscador_ && buscador_->sinLeer();
}

qsizetype PaginasConBuscador::coincidencias() const
{
    // Without a searcher there are no matches and no current one.
    return buscador_ ? buscador_->coincidencias().size() : 0;
}

std::optional<qsizetype> PaginasConBuscador::actual() const
{
    return buscador_ ? buscador_->actual() : std::nullopt;
}

namespace {

QObject *nuevasPaginas(QObject *padre)
{
    auto *paginas = new PaginasConBuscador;
    // qobject_cast gives null when padre is not a widget, and the pages are then left without a
    // parent.
    paginas->setParent(qobject_cast<QWidget *>(padre));
    return paginas;
}

} // namespace

// The factory is registered under this key; each call of nuevasPaginas builds a new instance.
QUIRA_REGISTRAR_FABRICA("paginas_del_pdf", nuevasPaginas)
