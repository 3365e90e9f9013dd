/*
 * Builds each screen of the app as a new widget, and opens the normativa pages from another one.
 * Most builders pass freshly made API objects such as NormativaApi(), Radar() or Compendio() into
 * the page's constructor. Shared state such as the Valor counters, the session and AvisosDelRadar
 * is passed by reference, so the page and its caller share it. chatAbierto reads a tab's
 * conversation id and draft, and chat puts them back into a new chat page. The abrir helpers build
 * a page with these builders and return the task from piezas::abrir or piezas::sustituir.
 */
#include "app_quira/pantallas/paginas.h"

#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/ficha/ficha_page.h"
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/normativa/consulta_page.h"
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"
#include "app_quira/pantallas/jurimetria/similares_page.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/pantallas/normativa/redaccion_page.h"
#include "app_quira/pantallas/perfil/perfil_page.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/pantallas/radar/expediente_page.h"
#include "app_quira/pantallas/radar/radar_page.h"
#include "app_quira/piezas/navegacion.h"

namespace paginas {

QWidget *chat(Valor<std::optional<QString>> &preguntaDeFuera, Valor<int> &vueltasAlChat,
              std::function<void()> alMiCuenta, const QString &nombre, const ChatAbierto &retomado)
{
    // The page is built first and then given the saved conversation and draft, so a ChatAbierto
    // taken by chatAbierto can be carried over into a new chat tab.
    auto *pagina = new ChatPage(Chat(), preguntaDeFuera, vueltasAlChat, std::move(alMiCuenta), nombre);
    pagina->estado().retomar(retomado.conversacion, retomado.borrador);
    return pagina;
}

ChatAbierto chatAbierto(const QWidget *pestana)
{
    // findChild searches every descendant of the tab, so the ChatPage need not be its direct
    // child. A null tab, or one without a chat page, yields a default ChatAbierto.
    const auto *pagina = pestana ? pestana->findChild<ChatPage *>() : nullptr;
    if (!pagina)
        return {};
    return {pagina->estado().idConversacion(), pagina->estado().borrador()};
}

QWidget *compendio()
{
    return new CompendioPage(Compendio());
}

QWidget *normativa(const QString &division)
{
    return new NormativaPage(NormativaApi(), division);
}

QWidget *radar(Valor<int> &vueltasAlRadar, std::function<void(bool)> alSinRevisar, AvisosDelRadar &avisos)
{
    auto *pagina = new RadarPage(Radar(), vueltasAlRadar, avisos);
    // An empty callback is not connected. With pagina as the context object, the connection ends
    // when the page is destroyed.
    if (alSinRevisar)
        QObject::connect(pagina, &RadarPage::sinRevisar, pagina, std::move(alSinRevisar));
    return pagina;
}

QWidget *jurimetria()
{
    return new JurimetriaPage(Jurimetria(), Compendio());
}

QWidget *perfil(Sesion &sesion, std::function<void()> alSalir, AvisosDelRadar &avisos)
{
    return new PerfilPage(sesion, std::move(alSalir), avisos);
}

QWidget *articulo(std::optional<qint64> id, std::optional<QString> norma, std::optional<QString> numero,
                  std::optional<QString> al)
{
    return new ArticuloPage(id, std::move(norma), std::move(numero), std::move(al), NormativaApi());
}

QWidget *norma(const QString &identificador, std::optional<QString> nombre)
{
    return new NormaPage(identificador, std::move(nombre), NormativaApi());
}

QWidget *redaccion(qint64 id, std::optional<QString> encabezado)
{
    return new RedaccionPage(id, std::move(encabezado), NormativaApi());
}

QWidget *consulta(qint64 id)
{
    return new ConsultaPage(id, NormativaApi());
}

QWidget *ficha(const QString &numero, const CompendioCausa &api, const QStringList &numeros)
{
    return new FichaPage(numero, api, numeros);
}

QWidget *similares(const QString &numero)
{
    return new SimilaresPage(numero, CompendioCausa(true), Compendio());
}

QWidget *expediente(const QString &idJuicio, AvisosDelRadar &avisos)
{
    return new ExpedientePage(idJuicio, Radar(), CompendioCausa(true), avisos);
}

QWidget *avisos(AvisosDelRadar &avisos)
{
    return new AvisosPage(Radar(), avisos);
}

QCoro::Task<> abrirRedaccion(QWidget *desde, qint64 version, std::optional<QString> encabezado,
                             std::optional<QString> deDonde, bool reemplazar)
{
    QWidget *pagina = redaccion(version, std::move(encabezado));
    // When replacing, deDonde is not passed on; only piezas::abrir receives it.
    if (reemplazar)
        return piezas::sustituir(desde, pagina);
    return piezas::abrir(desde, pagina, std::move(deDonde));
}

QCoro::Task<> abrirConsulta(QWidget *desde, qint64 id, std::optional<QString> deDonde)
{
    return piezas::abrir(desde, consulta(id), std::move(deDonde));
}

QCoro::Task<> abrirNormaCitada(QWidget *desde, std::optional<QString> deDonde, QString norma,
                               std::optional<QString> articulo, std::optional<QString> al)
{
    // A blank article names none: the norm opens.
    QWidget *pagina = articulo && !articulo->trimmed().isEmpty()
                          ? paginas::articulo(std::nullopt, std::move(norma), std::move(articulo), std::move(al))
                          : paginas::norma(std::move(norma), std::nullopt);
    return piezas::abrir(desde, pagina, std::move(deDonde));
}

} // namespace paginas
