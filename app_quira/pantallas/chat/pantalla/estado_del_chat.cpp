#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"

#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/proxy/chat/seguimiento_del_turno.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/plazos.h"
#include "app_services/utilities/vigia.h"

#include <QElapsedTimer>

#include <QCoro/QCoroTimer>

#include <algorithm>

namespace {

const QString kNoDisponible = QStringLiteral("El chat de Quira no está disponible en este momento.");

// What the lawyer wrote, in several places, as one text for the composer, in order.
QString juntar(const QStringList &escritos)
{
    QStringList partes;
    for (const QString &e : escritos)
        if (const QString t = e.trimmed(); !t.isEmpty())
            partes.append(t);
    return partes.join(u' ');
}

// The composer once its question has gone: what else came into it while the consent
// was asked for (a question handed in meanwhile) stays.
QString sinLaPregunta(const QString &campo, const QString &pregunta)
{
    const qsizetype i = campo.indexOf(pregunta);
    if (i < 0)
        return campo;
    return juntar({campo.left(i), campo.mid(i + pregunta.size())});
}

} // namespace

ChatPageState::ChatPageState(Chat chat, ConPermiso conPermiso, CortarDictado cortarDictado, QObject *parent)
    : QObject(parent), chat_(chat), conPermiso_(std::move(conPermiso)), cortarDictado_(std::move(cortarDictado))
{
}

ChatPageState::~ChatPageState()
{
    ++generacion_;
}

void ChatPageState::setHistorial(bool abierto)
{
    if (historial_ == abierto)
        return;
    historial_ = abierto;
    emit cambio();
}

void ChatPageState::setCampo(const QString &texto)
{
    if (campo_ == texto)
        return;
    campo_ = texto;
    emit campoCambio();
}

QString ChatPageState::titulo() const
{
    QString t = tituloAbierto_;
    if (idConversacion_)
        for (const ChatConversacion &c : conversaciones_)
            if (c.idConversacion() == *idConversacion_) {
                t = c.titulo();
                break;
            }
    return t.isEmpty() ? QStringLiteral("Consulta a Quira") : t;
}

bool ChatPageState::bloqueado() const
{
    for (const ChatMensaje &m : mensajes_)
        if (m.estado() == EstadoDelTurno::acceso)
            return true;
    return false;
}

qsizetype ChatPageState::indiceDe(const QString &id) const
{
    for (qsizetype i = 0; i < mensajes_.size(); ++i)
        if (mensajes_[i].id() == id)
            return i;
    return -1;
}

QCoro::Task<> ChatPageState::enviar(std::optional<QString> texto)
{
    const bool delCampo = !texto;
    const QString pregunta = (texto ? *texto : campo_).trimmed();
    if (pregunta.isEmpty() || ocupado_)
        co_return;
    // One consent at a time: a question that comes while another's consent is read or
    // asked for asks none of its own, and waits in the composer, before what is written
    // there, as one whose consent is refused does. Asked twice, the lawyer would see two
    // sheets, and the question given its consent first would be dropped for the other.
    if (pidiendoPermiso_) {
        if (!delCampo)
            setCampo(juntar({pregunta, campo_}));
        co_return;
    }
    // One handed in that no bubble shows (from the home screen) is held here until it is
    // posted: a session that ends while the consent is read or asked for keeps it with
    // what was written.
    const auto mostrada = [&](const ChatMensaje &m) {
        return m.quien() == ChatQuien::abogado && m.texto() == pregunta;
    };
    const bool retenida = !delCampo && std::none_of(mensajes_.cbegin(), mensajes_.cend(), mostrada);
    if (retenida)
        retenidas_.append(pregunta);
    pidiendoPermiso_ = true;
    const Vigia<ChatPageState> vigia(this);
    auto permiso = conPermiso_();
    const bool dado = co_await std::move(permiso);
    if (!vigia)
        co_return;
    if (dado) {
        auto cortar = cortarDictado_();
        co_await std::move(cortar);
        if (!vigia)
            co_return;
    }
    pidiendoPermiso_ = false;
    if (retenida)
        retenidas_.removeOne(pregunta);
    // Not sent: the consent refused, or a turn followed meanwhile (a conversation opened
    // with its answer still running). One typed is still in the composer; one held waits
    // there too, before what was typed.
    if (!dado || ocupado_) {
        if (retenida)
            setCampo(juntar({pregunta, campo_}));
        co_return;
    }

    const QString idPendiente = QStringLiteral("mio-") + QString::number(mensajes_.size());
    mensajes_.append(ChatMensaje({.id = idPendiente, .quien = ChatQuien::abogado, .texto = pregunta}));
    if (delCampo)
        setCampo(sinLaPregunta(campo_, pregunta));
    ocupado_ = true;
    emit cambio();
    alFinal();

    // The reply belongs to the conversation shown when the question went out: once
    // another one is opened or a new one started, it is not applied over that one.
    const int vista = vista_;
    const QDateTime fecPregunta = Reloj::ahora();
    const std::optional<qint64> idConversacion = idConversacion_;
    auto peticion = chat_.preguntar(pregunta, idConversacion);
    const ChatAceptada r = co_await std::move(peticion);
    if (!vigia)
        co_return;

    if (!r.aceptada && r.motivo == std::optional(QStringLiteral("acceso"))) {
        auto consulta = chat_.permiso();
        const std::optional<bool> tiene = co_await std::move(consulta);
        if (tiene == std::optional(false)) {
            PermisoDeIa::olvidar();
            if (!vigia || vista != vista_)
                co_return;
            if (const qsizetype i = indiceDe(idPendiente); i >= 0)
                mensajes_.removeAt(i);
            if (delCampo)
                setCampo(pregunta);
            ocupado_ = false;
            emit cambio();
            co_await enviar(texto);
            co_return;
        }
        if (!vigia)
            co_return;
    }

    if (vista != vista_) {
        if (r.aceptada)
            Errores::avisar(refrescarHistorial());
        co_return;
    }

    if (r.aceptada && r.idConversacion && r.idConversacionTurno) {
        const qint64 c = *r.idConversacion;
        const qint64 t = *r.idConversacionTurno;
        idConversacion_ = c;
        if (const qsizetype i = indiceDe(idPendiente); i >= 0)
            mensajes_[i] = mensajes_[i].con({.id = chat::idDelMensaje(u"p", c, t)});
        mensajes_.append(ChatMensaje({.id = chat::idDelMensaje(u"r", c, t),
                                      .quien = ChatQuien::quira,
                                      .estado = EstadoDelTurno::curso,
                                      .idConversacionTurno = t,
                                      .fecPregunta = fecPregunta}));
        emit cambio();
        Errores::avisar(refrescarHistorial());
        Errores::avisar(seguir(c, t));
        co_return;
    }

    // Refused, or taken without the ids to follow it by: the service's sentence.
    const QString mensaje = r.aceptada ? QString() : r.mensaje.value_or(QString());
    const bool acceso = !r.aceptada && r.motivo == std::optional(QStringLiteral("acceso"));
    mensajes_.append(ChatMensaje({.id = QStringLiteral("no-") + QString::number(mensajes_.size()),
                                  .quien = ChatQuien::quira,
                                  .estado = acceso ? EstadoDelTurno::acceso : EstadoDelTurno::fallo,
                                  .texto = mensaje.isEmpty() ? kNoDisponible : mensaje}));
    ocupado_ = false;
    emit cambio();
    alFinal();
}

QCoro::Task<> ChatPageState::seguir(qint64 idConversacion, qint64 idTurno)
{
    const int g = ++generacion_;
    const QString idRespuesta = chat::idDelMensaje(u"r", idConversacion, idTurno);
    SeguimientoDelTurno cursor;
    ocupado_ = true;
    reconectando_ = false;
    turnoEnCurso_ = std::pair(idConversacion, idTurno);
    deteniendo_ = false;
    emit cambio();

    const Vigia<ChatPageState> vigia(this);
    const auto vigente = [&] { return vigia && generacion_ == g; };
    QElapsedTimer sondeo;
    // Whether the screen is still there is asked first: the loop wakes from its waits
    // after the screen may have gone.
    while (vigente() && !cursor.terminado() && detenida_ != g) {
        std::optional<QList<ChatEvento>> lote;
        sondeo.start();
        try {
            auto poll = chat_.eventos(idConversacion, idTurno, cursor.desde());
            lote = co_await std::move(poll);
        } catch (...) {
            if (vigente())
                Errores::anotar(std::current_exception());
        }
        if (!vigente())
            co_return;
        if (!lote) {
            reconectando_ = true;
            emit cambio();
            co_await QCoro::sleepFor(Plazos::actuales().reintentoDelChat);
            continue;
        }
        // The whole batch in one change, past an ending event too.
        reconectando_ = false;
        const qsizetype i = indiceDe(idRespuesta);
        cursor.aplicar(*lote, i >= 0 ? &mensajes_[i] : nullptr);
        emit cambio();
        emit bajar();
        // A service that holds the poll while nothing happens has waited already; one that
        // answers at once with nothing new is not asked again at once.
        if (const auto falta = cursor.pausa() - std::chrono::milliseconds(sondeo.elapsed());
            !cursor.terminado() && falta.count() > 0)
            co_await QCoro::sleepFor(falta);
    }
    if (!vigente())
        co_return;
    co_await cerrarElTurno(idConversacion, g);
}

QCoro::Task<> ChatPageState::cerrarElTurno(qint64 idConversacion, int g, std::optional<qint64> noDetenido)
{
    const Vigia<ChatPageState> vigia(this);
    const auto vigente = [&] { return vigia && generacion_ == g; };
    std::optional<qint64> sigue;
    // What the service stored: the sources read, the verified citations, the labels.
    for (;;) {
        try {
            auto lectura = chat_.conversacion(idConversacion);
            const std::optional<ChatConversacionAbierta> leida = co_await std::move(lectura);
            // Only over the conversation followed: the screen may show another one by now.
            if (leida && vigente() && idConversacion_ == idConversacion) {
                if (noDetenido)
                    sigue = ponerLeida(*leida);
                else
                    mensajes_ = leida->mensajes();
                if (!leida->titulo().isEmpty())
                    tituloAbierto_ = leida->titulo();
                emit cambio();
            }
            break;
        } catch (...) {
            Errores::anotar(std::current_exception());
        }
        if (!vigente())
            co_return;
        // At a turn's end the events have written the answer whole: the bubbles stay as
        // they left them. After a stop refused as too late, only the read tells whether
        // the answer is still being written, and without it the answer would stay cut
        // where it stood: it is read again as a failed poll is polled again, while the
        // answer shows its reconnecting line and the composer says the stop was not done,
        // so that a second press stops waiting here.
        if (!noDetenido)
            break;
        if (!reconectando_) {
            reconectando_ = true;
            deteniendo_ = false;
            noSeDetuvo_ = g;
            emit cambio();
        }
        co_await QCoro::sleepFor(Plazos::actuales().reintentoDelChat);
        if (!vigente())
            co_return;
    }
    if (!vigente())
        co_return;
    if (sigue) {
        // The service still writes it: it is followed as on opening the conversation,
        // never left as though finished. Its stop was refused: the composer says so, and
        // the next press stops waiting for it here, asking the service nothing more.
        Errores::avisar(seguir(idConversacion, *sigue));
        if (sigue == noDetenido)
            noSeDetuvo_ = generacion_;
        emit cambio();
        co_return;
    }
    reposar();
    emit bajar();
    Errores::avisar(refrescarHistorial());
}

void ChatPageState::reposar()
{
    ocupado_ = false;
    reconectando_ = false;
    turnoEnCurso_.reset();
    deteniendo_ = false;
    emit cambio();
}

QCoro::Task<> ChatPageState::detener()
{
    if (!turnoEnCurso_ || deteniendo_)
        co_return;
    if (noSeDetuvo()) {
        dejarDeSeguir();
        co_return;
    }
    deteniendo_ = true;
    emit cambio();
    const auto [c, t] = *turnoEnCurso_;
    const int g = generacion_;
    const Vigia<ChatPageState> vigia(this);
    auto peticion = chat_.detener(c, t);
    const Detencion detencion = co_await std::move(peticion);
    if (!vigia)
        co_return;
    switch (detencion) {
    case Detencion::hecha:
        // Stopped: the follow asks for nothing more, and ends as the turn's "detenido"
        // would end it, even from a service that answers every poll and never ends.
        if (generacion_ == g)
            detenida_ = g;
        co_return;
    case Detencion::yaTerminada:
        // The turn ended before the stop came, and its end has not reached the follow,
        // which may be waiting on a poll or a reconnection: it stops, and what the service
        // stored is read now. A service that raced the stop, or is wrong, may still be
        // writing the turn: the read says so.
        if (generacion_ == g)
            co_await cerrarElTurno(c, ++generacion_, t);
        co_return;
    case Detencion::fallida:
        if (generacion_ == g)
            noSeDetuvo_ = g;
        deteniendo_ = false;
        emit cambio();
        co_return;
    }
}

// The service would not stop the turn: the screen stops following it, and the answer
// shows what came of it as stopped. The turn's own work may go on at the service.
void ChatPageState::dejarDeSeguir()
{
    const auto [c, t] = *turnoEnCurso_;
    ++generacion_;
    if (const qsizetype i = indiceDe(chat::idDelMensaje(u"r", c, t)); i >= 0)
        mensajes_[i] = mensajes_[i].con({.estado = EstadoDelTurno::detenido, .sinEspera = true});
    reposar();
}

QCoro::Task<> ChatPageState::abrir(qint64 idConversacion)
{
    ++generacion_;
    const int vista = ++vista_;
    historial_ = false;
    ocupado_ = false;
    turnoEnCurso_.reset();
    reconectando_ = false;
    emit cambio();

    const Vigia<ChatPageState> vigia(this);
    std::optional<ChatConversacionAbierta> leida;
    try {
        auto lectura = chat_.conversacion(idConversacion);
        leida = co_await std::move(lectura);
    } catch (...) {
        Errores::anotar(std::current_exception());
        co_return;
    }
    // Only the latest open is shown.
    if (!leida || !vigia || vista != vista_)
        co_return;

    idConversacion_ = leida->idConversacion();
    tituloAbierto_ = leida->titulo();
    const std::optional<qint64> enCurso = ponerLeida(*leida);
    for (ChatConversacion &c : conversaciones_)
        if (c.idConversacion() == idConversacion)
            c = c.leida();
    emit cambio();
    alFinal();
    if (enCurso)
        Errores::avisar(seguir(*idConversacion_, *enCurso));
}

std::optional<qint64> ChatPageState::ponerLeida(const ChatConversacionAbierta &leida)
{
    mensajes_ = leida.mensajes();
    const std::optional<qint64> enCurso = leida.turnoEnCurso();
    // The running turn is followed from its first event, which writes its answer
    // again: it starts from an empty bubble, not over the text read so far.
    if (enCurso)
        if (const qsizetype i = indiceDe(chat::idDelMensaje(u"r", leida.idConversacion(), *enCurso)); i >= 0)
            mensajes_[i] = mensajes_[i].con({.texto = QString(), .pasos = QList<ChatPaso>(), .retirado = false});
    return enCurso;
}

void ChatPageState::nueva()
{
    ++generacion_;
    ++vista_;
    historial_ = false;
    turnoEnCurso_.reset();
    idConversacion_.reset();
    tituloAbierto_.clear();
    mensajes_.clear();
    ocupado_ = false;
    reconectando_ = false;
    deteniendo_ = false;
    emit cambio();
}

QCoro::Task<> ChatPageState::refrescarHistorial()
{
    const auto vigia = Vigia<ChatPageState>::nuevaConsulta(this, historia_);
    try {
        auto lectura = chat_.conversaciones();
        QList<ChatConversacion> lista = co_await std::move(lectura);
        if (!vigia)
            co_return;
        conversaciones_ = std::move(lista);
        emit cambio();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void ChatPageState::alVolverAlChat()
{
    Errores::avisar(refrescarHistorial());
}

void ChatPageState::deFuera(Valor<std::optional<QString>> &pregunta)
{
    if (!pregunta.valor())
        return;
    const QString texto = *pregunta.valor();
    pregunta.poner(std::nullopt);
    nueva();
    if (!texto.isEmpty())
        Errores::avisar(enviar(texto));
}

void ChatPageState::alBorrar(qint64 idConversacion)
{
    if (idConversacion_ == idConversacion)
        nueva();
    Errores::avisar(refrescarHistorial());
}

QString ChatPageState::preguntaDe(const QString &id) const
{
    for (qsizetype i = indiceDe(id) - 1; i >= 0; --i)
        if (mensajes_[i].quien() == ChatQuien::abogado)
            return mensajes_[i].texto();
    return QString();
}

void ChatPageState::alFinal()
{
    pegadoAlFinal_ = true;
    emit bajar();
}

QString ChatPageState::borrador() const
{
    // Posted and not taken yet: busy, no turn, the question last.
    const bool enviando =
        ocupado_ && !turnoEnCurso_ && !mensajes_.isEmpty() && mensajes_.last().quien() == ChatQuien::abogado;
    return juntar(retenidas_ + QStringList {enviando ? mensajes_.last().texto() : QString(), campo_});
}

void ChatPageState::retomar(std::optional<qint64> idConversacion, const QString &borrador)
{
    setCampo(borrador);
    if (idConversacion)
        Errores::avisar(abrir(*idConversacion));
}

QString ChatPageState::tituloDelInforme(const ChatMensaje &respuesta)
{
    QString asunto = ChatRespuesta::asuntoDe(respuesta);
    if (asunto.isEmpty())
        asunto = QStringLiteral("Quira");
    return QStringLiteral("Informe · ") + asunto;
}
