#pragma once

// The data reset tab: emptying a student list at the end of the year and the
// permanent deletion of one kind of records, each after a confirmation (the
// deletion also after the typed "SİL" and one's own password).

#include "cekirdek/yonetim/yonetim_verileri.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QWidget>

#include <functional>
#include <nlohmann/json.hpp>

class ApiIstemcisi;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class SifreAlani;

// The permanent deletion's dialog: "Kalıcı olarak sil" only with "SİL" typed
// and a password given.
class KaliciSilPenceresi : public QDialog
{
    Q_OBJECT
public:
    KaliciSilPenceresi(QWidget *ebeveyn, const QString &baslik, const QString &metin);
    QLineEdit *onayAlani() const { return onay_; }
    SifreAlani *sifreAlani() const { return sifre_; }
    QPushButton *silDugmesi() const { return sil_; }

private:
    void guncelle();
    QLineEdit *onay_;
    SifreAlani *sifre_;
    QPushButton *sil_;
};

class VeriSifirlamaSekmesi : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;

    explicit VeriSifirlamaSekmesi(QWidget *ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    QList<QPushButton *> dugmeler() const { return dugmeler_; }
    QPushButton *dugme(const QString &metin) const;

    QCoro::Task<> listeBosalt(QString liste, QString etiket);
    QCoro::Task<> kaliciSil(veri_sifirlama::Silme silme);

private:
    void kur();
    void mesgulAyarla(bool mesgul);
    QCoro::Task<> istek(Cagri cagri, std::function<QString(const Json &)> bildirim);

    bool mesgul_ = false;
    QProgressBar *cizgi_;
    QVBoxLayout *sutun_;
    QWidget *icerik_ = nullptr;
    QList<QPushButton *> dugmeler_;
};
