#pragma once

// The dialog in which the days and periods when a teacher or a section is
// not available are marked, with an optional link to an outside record.

#include "ders_motoru/src/model.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QAbstractButton;
class QComboBox;

struct UygunlukSonucu
{
    HucreKumesi kapali;
    HucreKumesi gorev;
    std::optional<QString> bagli;
};

struct UygunlukGirdisi
{
    QString baslik;
    QString aciklama;
    QStringList gunler;
    qint64 saatSayisi = 0;
    HucreKumesi kapali;
    HucreKumesi yalnizGorev;
    // Teachers have the third state, open for duties only.
    bool gorevAcik = false;
    QString baglantiEtiketi;
    // Link targets as (id, label); none hides the chooser.
    QList<std::pair<QString, QString>> baglantilar;
    std::optional<QString> bagli;
};

// The dialog's working copies and their changes; no cell is ever in both sets.
class UygunlukDurumu
{
public:
    explicit UygunlukDurumu(const UygunlukGirdisi &girdi);

    HucreKumesi kapali;
    HucreKumesi gorev;
    std::optional<QString> bagli;

    // Available, closed, duty only (when offered), available again.
    void dongu(const Hucre &hucre);
    // All available: all closed; otherwise all available.
    void topluca(const QList<Hucre> &hucreler);
    UygunlukSonucu sonuc() const { return {kapali, gorev, bagli}; }

private:
    bool gorevAcik_;
};

class UygunlukPenceresi : public QDialog
{
    Q_OBJECT
public:
    UygunlukPenceresi(QWidget *ebeveyn, UygunlukGirdisi girdi);

    // The result after "Tamam"; none when the dialog was left otherwise.
    static QCoro::Task<std::optional<UygunlukSonucu>> goster(QWidget *baglam, UygunlukGirdisi girdi);

    const UygunlukDurumu &durum() const { return durum_; }
    QAbstractButton *hucreDugmesi(const Hucre &hucre) const { return hucreler_.value(hucre); }
    QAbstractButton *gunDugmesi(int gun) const { return gunDugmeleri_.value(gun); }
    QAbstractButton *saatDugmesi(int saat) const { return saatDugmeleri_.value(saat - 1); }
    QComboBox *secici() const { return secici_; }
    // The day names as the rows show them.
    QStringList gunAdlari() const;

private:
    void yenile();

    UygunlukGirdisi girdi_;
    UygunlukDurumu durum_;
    QHash<Hucre, QAbstractButton *> hucreler_;
    QList<QAbstractButton *> gunDugmeleri_;
    QList<QAbstractButton *> saatDugmeleri_;
    QComboBox *secici_ = nullptr;
};
