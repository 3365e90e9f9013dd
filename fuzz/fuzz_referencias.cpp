// Feeds arbitrary bytes to the lenient readers of the free JSON inside a turn's
// references (verified citations, labels, readings, the report header), both as
// the text a reference carries and as a JSON value itself. None may raise.
#include "app_quira/proxy/chat/chat_informe.h"
#include "app_quira/proxy/chat/referencias_del_turno.h"
#include "app_services/common/escritor_json.h"
#include "app_services/common/fallas.h"

#include <cstdint>

namespace {

void recorrer(const RotulosDelTurno &r)
{
    for (const RotuloDeArticulo &a : r.articulos())
        (void)a.comoSeCita();
    for (const RotuloDeArticulo &a : r.articulosPorId())
        (void)a.norma().nombre();
    for (const RotuloDeSentencia &s : r.sentencias())
        (void)s.partes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(datos), qsizetype(largo));
    const QString texto = QString::fromUtf8(bytes);

    // As the content of references, the way an opened conversation carries them.
    QList<ValorJson> lista;
    for (const char *tipo : {"enlaces", "leer_articulo"})
        lista.append(ObjetoJson {{"IdConversacionTurno", 7}, {"Tipo", tipo}, {"Contenido", texto}});
    const Json conversacion = Json::decode(ObjetoJson {{"Referencias", lista}}.serializar());
    const QList<Json> referencias = chat::referenciasDe(conversacion[u"Referencias"]);
    if (const auto enlaces = chat::enlacesDe(referencias, 7))
        for (const EnlaceComprobado &e : *enlaces)
            (void)e.posiciones().size();
    if (const auto rotulos = chat::rotulosDe(referencias, 7))
        recorrer(*rotulos);
    for (const ChatLectura &l : chat::lecturasDe(referencias, 7))
        (void)l.valor(u"norma").tipo();
    (void)ChatInforme::deLoGuardado(texto);

    // As a JSON value handed to each reader directly.
    try {
        const JsonValor valor = JsonValor::leer(bytes);
        (void)EnlaceComprobado::deLoGuardado(valor);
        (void)RotuloDeNorma::deLoGuardado(valor);
        (void)RotuloDeArticulo::deLoGuardado(valor);
        if (const auto rotulos = RotulosDelTurno::deLoGuardado(valor))
            recorrer(*rotulos);
        (void)chat::referenciasDe(valor);
    } catch (const ErrorDeFormato &) {
    }
    return 0;
}
