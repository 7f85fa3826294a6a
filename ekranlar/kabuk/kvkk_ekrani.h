#pragma once

#include "cekirdek/ortak/oturum.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class AnaButon;
class BilgiKutusu;
class QCheckBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// Renders one notice text as left-aligned plain paragraphs: a title line,
// numbered section headings, paragraphs and "- " list items.
class MetinGovdesi : public QWidget
{
    Q_OBJECT
public:
    enum class Tur { baslik, bolum, paragraf, madde };
    struct Satir
    {
        Tur tur;
        QString metin;
        bool operator==(const Satir &) const = default;
    };
    static QList<Satir> satirlar(const QString &metin);

    explicit MetinGovdesi(const QString &metin, QWidget *ebeveyn = nullptr);
};

// The personal-data notice: the signed-in user reads it and confirms, or
// refuses and signs out.
class KvkkEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit KvkkEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> onayla();

    const std::optional<KvkkMetni> &metin() const { return metin_; }
    std::optional<QString> hataMetni() const { return hata_; }
    bool mesgul() const { return mesgul_; }
    QCheckBox *onayKutusu() const { return tik_; }
    AnaButon *onayDugmesi() const { return dugme_; }
    QPushButton *reddetDugmesi() const { return reddet_; }
    QPushButton *tekrarDugmesi() const { return tekrar_; }

private:
    void goster();

    QStackedWidget *kartIcerigi_;
    QWidget *yukleniyor_;
    QWidget *yuklemeHatasi_;
    BilgiKutusu *yuklemeHataKutusu_;
    QPushButton *tekrar_;
    QScrollArea *metinAlani_;
    BilgiKutusu *hataKutusu_;
    QCheckBox *tik_;
    AnaButon *dugme_;
    QPushButton *reddet_;

    std::optional<KvkkMetni> metin_;
    std::optional<QString> hata_;
    bool mesgul_ = false;
};
