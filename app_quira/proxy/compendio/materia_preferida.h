#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The subject (materia) the case search and jurimetrics open with: kept by the
// service per user, cached for the process and shared by both screens, which
// follow each other's choice through `materiaElegida`.
namespace materia_preferida {

// The subject the user chose last; none after sign-out. Notifies `cambio` when
// its value changes.
class MateriaElegida : public QObject
{
    Q_OBJECT
public:
    const std::optional<QString> &valor() const { return valor_; }
    void poner(std::optional<QString> valor);

signals:
    void cambio();

private:
    std::optional<QString> valor_;
};

MateriaElegida &materiaElegida();

// The cached code, read without waiting; none until known.
std::optional<QString> materiaEnMemoria();

// The preferred subject code: the cached one, else one request shared by every
// caller. Never fails: "36" stands in for no answer, a failure or an answer
// slower than the limit (logged), and is cached like an answer.
QCoro::Task<QString> materiaPreferida();

// The user chose a subject: cached, told to the other screen, and saved on the
// service without waiting (a failure is only logged).
void elegirMateria(const QString &codigo);

// Sign-out: forget everything. A request still running belongs to the previous
// user, so its answer is not cached.
void olvidarMateriaPreferida();

} // namespace materia_preferida
