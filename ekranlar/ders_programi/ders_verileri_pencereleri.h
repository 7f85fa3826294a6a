#pragma once

// Dialogs of the editor's "Veriler" mode: a section's groups, kept open while
// divisions are added and groups deleted, and the accounts to take over as
// teachers.

#include "cekirdek/ders_programi/ders_programi_modeli.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class CipAkisi;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

class GruplarPenceresi : public QDialog
{
    Q_OBJECT
public:
    GruplarPenceresi(QWidget *ebeveyn, const Okul &okul, QString subeId);

    // Shows the section's groups as the document holds them now.
    void yenile();
    // After a division was added: the field comes back empty.
    void alaniBosalt();

    QLineEdit *alan() const { return alan_; }
    QPushButton *ekleDugmesi() const { return ekle_; }
    CipAkisi *cipler() const { return cipler_; }
    QLabel *bosMetni() const { return bos_; }

Q_SIGNALS:
    // "Ekle" with the field's text.
    void eklenecek(const QString &metin);
    // A chip's delete mark.
    void silinecek(const QString &grupId);

private:
    const Okul &okul_;
    QString subeId_;
    QLabel *baslik_;
    QLabel *bos_;
    CipAkisi *cipler_;
    QLineEdit *alan_;
    QPushButton *ekle_;
};

// The accounts that are not teachers yet, each with a tick, all ticked first.
class HesapSecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    HesapSecimPenceresi(QWidget *ebeveyn, const QList<Hesap> &adaylar);

    // The ticked accounts once the add button was pressed; none when the
    // dialog was left otherwise.
    static QCoro::Task<std::optional<QList<Hesap>>> goster(QWidget *baglam, QList<Hesap> adaylar);

    QListWidget *liste() const { return liste_; }
    QPushButton *ekleDugmesi() const { return ekle_; }
    QList<Hesap> isaretliler() const;

private:
    void dugmeyiGuncelle();

    QList<Hesap> adaylar_;
    QListWidget *liste_;
    QPushButton *ekle_;
};
