/*
 * Builds the chip row from the owner's `Entradas` and turns taps into new filter sets that go back
 * to the owner. `poner` stores the entries and calls `armar`, which empties the flow layout, keeps
 * each old chip whose key (kind, mode and text) shows again, makes the rest, hands the keyboard
 * focus from leaving chips to their successors and deletes the leftovers later. A tap on a set
 * chip emits `cambio` with that filter cleared. A tap on a chooser opens a sheet coroutine that
 * emits the chosen value only if the row still exists. The free helpers turn facets, categories
 * and a subject's overview into the labels and option lists the row shows.
 */
#include "app_quira/pantallas/compendio/fila_de_filtros.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/compendio/arbol_de_categorias.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/proxy/compendio/rotulos.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_services/utilities/vigia.h"

#include <QVBoxLayout>

namespace {

using Campo = std::optional<QString> FiltrosPuestos::Cambios::*;

// Used as both spacing arguments of the `Flujo`.
constexpr int kEntreChips = 7;

// Builds a `Cambios` with just the field behind `campo` set and the rest left as nullopt, then
// applies it. Removal chips pass an empty string here, and choosers pass the value picked in the
// sheet.
FiltrosPuestos con(const FiltrosPuestos &puestos, Campo campo, const QString &valor)
{
    FiltrosPuestos::Cambios cambios;
    cambios.*campo = valor;
    return puestos.con(cambios);
}

// A set value as the facets name it: the short label where asked, else the label,
// else the value itself.
QString legible(const QString &valor, const QList<Faceta> &facetas, bool corto = false)
{
    // The first facet with that value decides. An empty short label falls back to the label, and
    // an empty label falls back to the raw value.
    for (const Faceta &f : facetas) {
        if (f.valor() != valor)
            continue;
        if (corto && f.corto() && !f.corto()->isEmpty())
            return *f.corto();
        return f.etiqueta() && !f.etiqueta()->isEmpty() ? *f.etiqueta() : valor;
    }
    return valor;
}

// A stored value that none of the options carries reads as itself, so a chip still shows
// something.
QString textoDeOpcion(const QList<OpcionDeHoja> &opciones, const QString &valor)
{
    for (const OpcionDeHoja &o : opciones)
        if (o.valor == valor)
            return o.texto;
    return valor;
}

// The facet count is narrowed to `int` for the sheet.
QList<OpcionDeHoja> opcionesDe(const QList<Faceta> &facetas, const std::function<QString(const Faceta &)> &texto)
{
    QList<OpcionDeHoja> r;
    for (const Faceta &f : facetas)
        r.append({f.valor(), texto(f), int(f.cuantas())});
    return r;
}

QString etiquetaOValor(const Faceta &f)
{
    return f.etiqueta() && !f.etiqueta()->isEmpty() ? *f.etiqueta() : f.valor();
}

// The stages in the order of a case: first instance, appeal, cassation, the rest as they came.
QList<OpcionDeHoja> enOrdenDeEtapas(QList<OpcionDeHoja> opciones)
{
    // Stages outside the list rank as `orden.size()`, which is 3, so they go after cassation. The
    // sort is stable, so they keep their incoming order. For example, "otro", "casación",
    // "instancia" rank 3, 2, 0 and end as instancia, casación, otro.
    static const QStringList orden{QStringLiteral("instancia"), QStringLiteral("apelación"),
                                   QStringLiteral("casación")};
    std::stable_sort(opciones.begin(), opciones.end(), [](const OpcionDeHoja &a, const OpcionDeHoja &b) {
        const auto rango = [](const QString &v) {
            const qsizetype i = orden.indexOf(v);
            return i < 0 ? orden.size() : i;
        };
        return rango(a.valor) < rango(b.valor);
    });
    return opciones;
}

// A group without a code is filtered by its label. Groups carry no count.
QList<OpcionDeHoja> deLosGrupos(const QList<JurimetriaGrupo> &grupos)
{
    QList<OpcionDeHoja> r;
    for (const JurimetriaGrupo &g : grupos)
        r.append({g.codigo().value_or(g.etiqueta()), g.etiqueta(), std::nullopt});
    return r;
}

} // namespace

namespace fila_de_filtros {

// The values are what the filter stores, and the texts are what the chooser shows.
// `loQueAplicaALaMateria` rewords the texts per subject but keeps the values.
QList<OpcionDeHoja> resultadosDeLaDemanda()
{
    return {{QStringLiteral("acepta-demanda"), QStringLiteral("Acepta la demanda"), std::nullopt},
            {QStringLiteral("acepta-parcial"), QStringLiteral("Acepta parcialmente"), std::nullopt},
            {QStringLiteral("niega-demanda"), QStringLiteral("Niega la demanda"), std::nullopt}};
}

QList<OpcionDeHoja> resultadosDeCasacion()
{
    return {{QStringLiteral("casa"), QStringLiteral("Casa la sentencia"), std::nullopt},
            {QStringLiteral("casa-parcial"), QStringLiteral("Casa parcialmente"), std::nullopt},
            {QStringLiteral("no-casa"), QStringLiteral("No casa la sentencia"), std::nullopt}};
}

// Without an overview the row gets nothing excluded, the caller's default claim outcomes and no
// appeal filter. Court overviews take their outcome groups as is. Otherwise the subject's own
// labels reword the three claim outcomes, falling back to the value where a label is missing. If
// the overview has no subject, the subject has no labels, or its labels have no outcomes,
// `resultado` stays none.
LoQueAplica loQueAplicaALaMateria(const std::optional<JurimetriaObservatorio> &observatorio)
{
    if (!observatorio)
        return {};
    LoQueAplica r;
    r.noAplican = observatorio->filtrosQueNoAplican();
    r.apelacion = deLosGrupos(observatorio->resultadoDeLaApelacion());
    if (observatorio->esDeLaCorte()) {
        r.resultado = deLosGrupos(observatorio->resultado());
        return r;
    }
    const auto &porMateria = observatorio->rotulosPorMateria();
    const auto rotulos = observatorio->materia() ? porMateria.constFind(*observatorio->materia()) : porMateria.cend();
    const Rotulos de = rotulos != porMateria.cend() ? *rotulos : Rotulos();
    if (!de.resultados().isEmpty()) {
        QList<OpcionDeHoja> opciones = resultadosDeLaDemanda();
        for (OpcionDeHoja &o : opciones)
            o.texto = de.resultado(o.valor).value_or(o.valor);
        r.resultado = opciones;
    }
    return r;
}

// Only one level of parent is read. If a child's parent value is absent from the list, the child's
// own label is used alone, with no dash.
QString nombreDeCategoria(const QList<Categoria> &categorias, const QString &valor)
{
    const auto buscar = [&categorias](const QString &v) -> const Categoria * {
        for (const Categoria &c : categorias)
            if (c.valor() == v)
                return &c;
        return nullptr;
    };
    const Categoria *c = buscar(valor);
    if (!c)
        return valor;
    if (c->madre())
        if (const Categoria *madre = buscar(*c->madre()))
            return madre->etiqueta() + QStringLiteral(" — ") + c->etiqueta();
    return c->etiqueta();
}

} // namespace fila_de_filtros

// `flujo_` is made before the body runs because `poner` → `armar` fills it. The zero margins leave
// the spacing to the flow.
FilaDeFiltros::FilaDeFiltros(Entradas entradas, QWidget *parent)
    : QWidget(parent), flujo_(new Flujo(kEntreChips, kEntreChips, Qt::AlignVCenter))
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(flujo_);
    poner(std::move(entradas));
}

FilaDeFiltros::~FilaDeFiltros()
{
    // The favourites chip is its owner's: it leaves with it, not with the row.
    if (entradas_.favoritos && entradas_.favoritos->parent() == this)
        entradas_.favoritos->setParent(nullptr);
}

void FilaDeFiltros::poner(Entradas entradas)
{
    // Adding the favourites chip to the layout reparents it to this row. A different chip
    // replacing it is handed back unparented, so the row's destruction never takes the old one
    // along.
    if (entradas_.favoritos && entradas_.favoritos != entradas.favoritos && entradas_.favoritos->parent() == this)
        entradas_.favoritos->setParent(nullptr);
    entradas_ = std::move(entradas);
    armar();
}

void FilaDeFiltros::armar()
{
    // Deleting a `QLayoutItem` does not delete its widget, so the old chips survive here and can
    // be reused below.
    while (QLayoutItem *item = flujo_->takeAt(0))
        delete item;
    // Every old chip moves to `antes`. Those that match a new key are taken out of it, and what
    // remains is hidden and deleted at the end.
    QList<Chip> antes = std::exchange(chips_, {});
    const auto enLaFila = [](const QList<Chip> &chips) {
        QList<foco::EnLaFila> r;
        for (const Chip &c : chips)
            r.append({c.chip, c.filtro, c.quita});
        return r;
    };
    const QList<foco::EnLaFila> previos = enLaFila(antes);
    // The focus is read before any chip hides, so it can be handed on. `conAnillo` records whether
    // that chip was showing its focus ring.
    QWidget *conFoco = window()->focusWidget();
    const auto *chipConFoco = qobject_cast<Pulsable *>(conFoco);
    const bool conAnillo = chipConFoco && chipConFoco->muestraElAnillo();
    const Entradas &e = entradas_;
    const FiltrosPuestos &p = e.puestos;
    const Facetas &f = e.facetas;
    const auto aplica = [&e](const QString &nombre) { return !e.noAplican.contains(nombre); };
    const QList<OpcionDeHoja> resultados = e.resultado.value_or(fila_de_filtros::resultadosDeLaDemanda());
    const QList<OpcionDeHoja> materias = opcionesDe(f.materia(), etiquetaOValor);

    // The chip showing `clave` kept from before with the new action, else one made.
    const auto poner = [&](const QString &clave, const QString &filtro, bool quita, std::function<void()> alTocar,
                           const std::function<Pulsable *(std::function<void()>)> &hacer) {
        // A linear search takes the first old chip with the same key out of `antes`. Duplicate
        // keys each consume one chip, so no chip is placed twice.
        Pulsable *chip = nullptr;
        for (qsizetype i = 0; i < antes.size() && !chip; ++i)
            if (antes.at(i).clave == clave)
                chip = antes.takeAt(i).chip;
        if (chip) {
            chip->setOnTap(std::move(alTocar));
        } else {
            chip = hacer(std::move(alTocar));
            // A new chip is hidden until the layout places it, so it does not flash at the row's
            // origin.
            chip->hide(); // shown by the layout once placed
        }
        flujo_->addWidget(chip);
        chip->show();
        chips_.append({clave, filtro, quita, chip});
    };
    const auto chipPuesto = [&](const QString &filtro, const QString &texto, std::function<void()> alTocar,
                                bool cambiar = false) {
        // The key carries the kind, the `cambiar` mode and the text. A chip is reused only when it
        // would look and act the same. `quita` is false for the subject chip, which changes its
        // filter rather than removing it.
        poner(QStringLiteral("puesto %1 ").arg(cambiar) + texto, filtro, !cambiar, std::move(alTocar),
              [&](std::function<void()> a) { return new ChipPuesto(texto, std::move(a), cambiar); });
    };
    const auto chipDesplegable = [&](const QString &texto, std::function<void()> alTocar, bool sinFlecha = false) {
        poner(QStringLiteral("desplegable %1 ").arg(sinFlecha) + texto, texto, false, std::move(alTocar),
              [&](std::function<void()> a) { return new ChipDesplegable(texto, std::move(a), sinFlecha); });
    };
    // The tap clears just this field by passing an empty string through `con`.
    const auto puesto = [&](const QString &rotulo, const QString &valor, Campo campo) {
        chipPuesto(rotulo, rotulo + QStringLiteral(": ") + valor,
                   [this, campo] { emit cambio(con(entradas_.puestos, campo, QString())); });
    };

    // If there are no subject options, the subject chip gets an empty action.
    if (!p.materia().isEmpty()) {
        std::function<void()> alTocar;
        if (!materias.isEmpty())
            alTocar = [this, materias] { elegirMateria(materias); };
        chipPuesto(QStringLiteral("Materia"), QStringLiteral("Materia: ") + legible(p.materia(), f.materia()), alTocar,
                   true);
    }
    // The favourites widget goes straight after the subject chip. It is not in `chips_`, so the
    // rebuild neither reuses nor deletes it.
    if (e.favoritos) {
        flujo_->addWidget(e.favoritos);
        e.favoritos->show();
    }
    // The owner's callback names the category when one is given; otherwise the raw value shows.
    if (!p.categoria().isEmpty())
        puesto(QStringLiteral("Categoría"),
               e.nombreDeCategoria ? e.nombreDeCategoria(p.categoria()) : p.categoria(),
               &FiltrosPuestos::Cambios::categoria);
    // Entity, instance and the cassation and appeal outcomes are dropped when the subject's
    // `noAplican` names them. The other filters always show.
    if (!p.entidad().isEmpty() && aplica(QStringLiteral("entidad")))
        puesto(QStringLiteral("Entidad"), legible(p.entidad(), f.entidad()), &FiltrosPuestos::Cambios::entidad);
    // Tribunal chips prefer the facet's short label.
    if (!p.judicatura().isEmpty())
        puesto(QStringLiteral("Tribunal"), legible(p.judicatura(), f.judicatura(), true),
               &FiltrosPuestos::Cambios::judicatura);
    if (!p.resultadoDeLaDemanda().isEmpty())
        puesto(QStringLiteral("Resultado"), textoDeOpcion(resultados, p.resultadoDeLaDemanda()),
               &FiltrosPuestos::Cambios::resultadoDeLaDemanda);
    if (!p.etapa().isEmpty() && aplica(QStringLiteral("etapa")))
        puesto(QStringLiteral("Instancia"), legible(p.etapa(), f.etapa()), &FiltrosPuestos::Cambios::etapa);
    if (!p.anio().isEmpty())
        puesto(QStringLiteral("Año"), p.anio(), &FiltrosPuestos::Cambios::anio);
    if (!p.tipoAccion().isEmpty())
        puesto(QStringLiteral("Tipo de acción"), formato::enFrase(p.tipoAccion()),
               &FiltrosPuestos::Cambios::tipoAccion);
    if (!p.resultadoDelRecurso().isEmpty() && aplica(QStringLiteral("resultadoDelRecurso")))
        puesto(QStringLiteral("Resultado en casación"),
               textoDeOpcion(fila_de_filtros::resultadosDeCasacion(), p.resultadoDelRecurso()),
               &FiltrosPuestos::Cambios::resultadoDelRecurso);
    if (!p.resultadoDeLaApelacion().isEmpty() && aplica(QStringLiteral("resultadoDeLaApelacion")))
        puesto(QStringLiteral("Resultado en apelación"), textoDeOpcion(e.apelacion, p.resultadoDeLaApelacion()),
               &FiltrosPuestos::Cambios::resultadoDeLaApelacion);
    if (!p.ponente().isEmpty())
        puesto(QStringLiteral("Ponente"), legible(p.ponente(), f.ponente()), &FiltrosPuestos::Cambios::ponente);

    // The filters not set: a chooser when there are options, an explanation when the
    // filter needs a subject first, nothing otherwise.
    const auto desplegable = [&](const QString &nombre, const QList<OpcionDeHoja> &opciones, Campo campo,
                                 const QString &clave = QString(), bool ordenar = true) {
        // A chooser chip captures its options by value, so a later rebuild does not change an open
        // choice.
        if (!opciones.isEmpty()) {
            chipDesplegable(nombre, [this, nombre, opciones, ordenar, campo] {
                elegir(nombre, opciones, ordenar, campo);
            });
            return;
        }
        // Only filters passed with a key can explain themselves through `sinMateria`. Year, the
        // outcomes and instance pass none, so with no options they show nothing.
        const std::optional<QString> porque = clave.isEmpty() ? std::nullopt : f.sinMateria(clave);
        if (porque)
            chipDesplegable(nombre, [this, nombre, texto = *porque] { explicar(texto, nombre); });
    };

    if (p.materia().isEmpty() && !materias.isEmpty())
        chipDesplegable(QStringLiteral("Materia"), [this, materias] { elegirMateria(materias); });
    // The category chooser appears only if some category has at least one case.
    if (p.categoria().isEmpty()
        && std::any_of(e.categorias.cbegin(), e.categorias.cend(), [](const Categoria &c) { return c.cuantas() > 0; }))
        chipDesplegable(QStringLiteral("Categoría"), [this] { elegirCategoria(); });
    if (p.entidad().isEmpty() && aplica(QStringLiteral("entidad")))
        desplegable(QStringLiteral("Entidad"), opcionesDe(f.entidad(), etiquetaOValor),
                    &FiltrosPuestos::Cambios::entidad, QStringLiteral("entidad"));
    // The chooser lists the short tribunal names, matching the set chip.
    if (p.judicatura().isEmpty())
        desplegable(QStringLiteral("Tribunal"), opcionesDe(f.judicatura(), [](const Faceta &x) {
                        return x.corto() && !x.corto()->isEmpty() ? *x.corto() : etiquetaOValor(x);
                    }),
                    &FiltrosPuestos::Cambios::judicatura, QStringLiteral("judicatura"));
    // Instance options are already in case order, so the sheet is told not to sort them (`false`).
    if (p.etapa().isEmpty() && aplica(QStringLiteral("etapa")))
        desplegable(QStringLiteral("Instancia"), enOrdenDeEtapas(opcionesDe(f.etapa(), [](const Faceta &x) {
                        return formato::conMayuscula(etiquetaOValor(x));
                    })),
                    &FiltrosPuestos::Cambios::etapa, QString(), false);
    if (p.anio().isEmpty())
        desplegable(QStringLiteral("Año"), opcionesDe(f.anio(), etiquetaOValor), &FiltrosPuestos::Cambios::anio);
    if (p.tipoAccion().isEmpty())
        desplegable(QStringLiteral("Tipo de acción"), opcionesDe(f.tipoAccion(), [](const Faceta &x) {
                        return formato::enFrase(etiquetaOValor(x));
                    }),
                    &FiltrosPuestos::Cambios::tipoAccion, QStringLiteral("tipoAccion"));
    if (p.resultadoDeLaDemanda().isEmpty())
        desplegable(QStringLiteral("Resultado"), resultados, &FiltrosPuestos::Cambios::resultadoDeLaDemanda);
    if (p.resultadoDelRecurso().isEmpty() && aplica(QStringLiteral("resultadoDelRecurso")))
        desplegable(QStringLiteral("Resultado en casación"), fila_de_filtros::resultadosDeCasacion(),
                    &FiltrosPuestos::Cambios::resultadoDelRecurso);
    if (p.resultadoDeLaApelacion().isEmpty() && aplica(QStringLiteral("resultadoDeLaApelacion")))
        desplegable(QStringLiteral("Resultado en apelación"), e.apelacion,
                    &FiltrosPuestos::Cambios::resultadoDeLaApelacion);
    if (p.ponente().isEmpty())
        desplegable(QStringLiteral("Ponente"), opcionesDe(f.ponente(), etiquetaOValor),
                    &FiltrosPuestos::Cambios::ponente, QStringLiteral("ponente"));

    // "Limpiar" shows with no arrow because it opens nothing.
    if (p.hayAlguno() || e.conLimpiar)
        chipDesplegable(QStringLiteral("Limpiar"), [this] { emit limpiar(); }, true);

    // Each chip that leaves names the one that takes its place: a filter just chosen,
    // that filter's chip now; a filter removed, the chip now where it stood. The focus
    // on it passes there before it hides, and the focus that its sheet gives back once
    // closed goes there too.
    foco::relevarEnLaFila(previos, enLaFila(chips_), conFoco, conAnillo);
    // What is left in `antes` matched no key in this build.
    for (const Chip &c : std::as_const(antes)) {
        c.chip->hide();
        c.chip->deleteLater(); // it may be the chip whose tap is running
    }
    // The chips made anew are reached by Tab where they show, after the row's start.
    foco::trasDe(this, this);
}

QCoro::Task<> FilaDeFiltros::elegir(QString titulo, QList<OpcionDeHoja> opciones, bool ordenar, Campo campo)
{
    // The sheet may stay open while the row is destroyed, so `vigia` is checked before `entradas_`
    // is touched. The filters are read after the choice, so a rebuild during the sheet is taken
    // into account.
    const Vigia<FilaDeFiltros> vigia(this);
    const std::optional<QString> valor = co_await hoja::elegirEnHoja(this, std::move(opciones), titulo, ordenar);
    if (!vigia || !valor)
        co_return;
    emit cambio(con(entradas_.puestos, campo, *valor));
}

QCoro::Task<> FilaDeFiltros::elegirMateria(QList<OpcionDeHoja> opciones)
{
    const Vigia<FilaDeFiltros> vigia(this);
    const QString titulo = QStringLiteral("Materia");
    const std::optional<QString> valor = co_await hoja::elegirEnHoja(this, std::move(opciones), titulo);
    // Choosing the subject already set emits nothing. Another subject goes through `enOtraMateria`
    // rather than a plain field change.
    if (!vigia || !valor || *valor == entradas_.puestos.materia())
        co_return;
    emit cambio(entradas_.puestos.enOtraMateria(*valor));
}

QCoro::Task<> FilaDeFiltros::elegirCategoria()
{
    const Vigia<FilaDeFiltros> vigia(this);
    // The category tree picks from the categories as they were when the tap happened.
    const std::optional<QString> valor = co_await arbol_de_categorias::elegirCategoria(this, entradas_.categorias);
    if (!vigia || !valor)
        co_return;
    emit cambio(entradas_.puestos.con({.categoria = *valor}));
}

QCoro::Task<> FilaDeFiltros::explicar(QString texto, QString titulo)
{
    // Nothing follows the await, so no `Vigia` guard is needed.
    co_await hoja::explicarEnHoja(this, std::move(texto), std::move(titulo));
}
