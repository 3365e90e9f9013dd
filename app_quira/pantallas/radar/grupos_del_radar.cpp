/*
 * Builds a scrollable row of four chips, one per dashboard group, spaced 8 apart. Tapping a chip
 * emits `elegido` with its group, and `poner` fills the chip of the given group and clears the
 * others.
 */
#include "app_quira/pantallas/radar/grupos_del_radar.h"

#include "app_quira/pantallas/radar/chip_del_radar.h"

GruposDelRadar::GruposDelRadar(QWidget *parent) : FilaDesplazable(8, parent)
{
    using Grupo = TableroDelRadar::Grupo;
    const std::pair<const char *, Grupo> grupos[] = {{"Todas", Grupo::todas},
                                                     {"Se movieron", Grupo::movieron},
                                                     {"Recién seguidas", Grupo::nuevas},
                                                     {"Quietas", Grupo::quietas}};
    QList<QWidget *> piezas;
    for (const auto &[nombre, grupo] : grupos) {
        auto *chip = new ChipDelRadar(QString::fromUtf8(nombre), [this, g = grupo] { emit elegido(g); });
        chips_.append(chip);
        piezas.append(chip);
    }
    FilaDesplazable::poner(piezas);
}

void GruposDelRadar::poner(TableroDelRadar::Grupo grupo)
{
    // Chip i is filled when the group's integer value equals i, so the array's order in the
    // constructor must follow the enum's values.
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_[i]->setElegido(int(i) == int(grupo));
}
