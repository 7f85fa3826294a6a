#pragma once

// The assignment dialog's choices without its window: the lesson, the
// distribution as typed, the chosen groups, teachers and rooms, the two
// searches, and the check that turns them into an assignment.

#include "ders_motoru/src/model.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class AtamaSecimi
{
public:
    // `atama` none for a new assignment, which starts with `ilkGruplar`.
    AtamaSecimi(const Okul &okul, const Atama *atama, const QStringList &ilkGruplar);

    std::optional<QString> ders;
    QSet<QString> gruplar;
    QSet<QString> ogretmenler;
    QSet<QString> derslikler;
    QString dagilim;
    bool programDisi = false;
    // Name keys of the two search fields.
    QString subeArama;
    QString ogretmenArama;
    std::optional<QString> hata;

    bool yeni() const { return !atama_; }
    // The lessons by name in character code order: (id, "Ad (KISA)").
    QList<std::pair<QString, QString>> dersSecenekleri() const;
    // The sections whose name holds the section search, in document order.
    QStringList gorunenSubeler() const;
    // The teachers by name that are chosen or hold the teacher search.
    QStringList gorunenOgretmenler() const;
    // "Seçili: 2 grup, 1 öğretmen".
    QString ozet() const;

    void degistir(QSet<QString> &kume, const QString &id);
    // The assignment the choices make, or none with the reason in `hata`.
    std::optional<Atama> tamam();

private:
    const Okul &okul_;
    // A copy: the record in the document may move while the dialog is open.
    std::optional<Atama> atama_;
    // The distribution as the dialog opened with it: kept as it stands, the
    // assignment keeps its own cards, whatever the text reads back as.
    QString ilkDagilim_;
};
