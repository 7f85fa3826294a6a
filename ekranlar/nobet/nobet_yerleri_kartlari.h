#pragma once

// The cards of the duty places screen: the night-duty hours, a building with
// its rotation and places, the deputy-principal rota with its preview, and
// the fixed teachers. They show the screen's state and hand what the user
// asks for to the screen through `Eylemler`, so that they never name it.

#include "cekirdek/nobet/nobet_yerleri.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;
class YonlendirmeHedefi;

class NobetYerleriKartlari
{
public:
    // What the user asked of the cards, for their screen to carry out.
    struct Eylemler
    {
        // The night-duty start (bas) or end to pick.
        std::function<void(bool bas)> saatIstendi;
        // "ad", "yukari", "asagi" or "sil" on a building.
        std::function<void(int bina, QString secim)> binaEylemiIstendi;
        // A place to edit; none for a new one.
        std::function<void(int bina, std::optional<int> yer)> yerIstendi;
        // A deputy edit to run: after it only the deputy card is built again.
        std::function<void(const std::function<void()> &degisiklik)> idareciDegisikligi;
        std::function<void()> idareciEklemeIstendi;
        // A fixed teacher to edit; none to choose a new one.
        std::function<void(std::optional<QString> kullaniciId)> sabitIstendi;
    };
    // The guide's steps that point into the cards.
    struct Hedefler
    {
        // The rotation frequency of the first building that rotates.
        YonlendirmeHedefi &donusumSikligi;
        YonlendirmeHedefi &idareciSayisi;
        YonlendirmeHedefi &sabitGun;
    };

    // `baglam` is the screen: the cards' buttons act only while it stands.
    NobetYerleriKartlari(NobetYerleriEkraniState &durum, QObject *baglam, Hedefler hedefler, Eylemler eylemler);

    QWidget *saatKarti(QWidget *ebeveyn);
    QWidget *binaKarti(int bina, bool ilkPanel, QWidget *ebeveyn);
    QWidget *idareciKarti(QWidget *ebeveyn);
    QWidget *sabitlerKarti(QWidget *ebeveyn);

private:
    QWidget *binaSikligi(int bina, QWidget *ebeveyn);
    QWidget *yerSatiri(int bina, int yer, QWidget *ebeveyn);
    QWidget *idareciSatiri(const QString &id, int sira, const SiraliHarita<QString, int> &sabitler, QWidget *ebeveyn);
    QWidget *onizlemeTablosu(QWidget *ebeveyn);

    NobetYerleriEkraniState &durum_;
    QObject *const baglam_;
    Hedefler hedefler_;
    Eylemler eylemler_;
};
