#pragma once

// The one PDF path: the report frame from the session, then the print
// preview, which calls the builder for each layout the user applies.

#include "cekirdek/modeller.h"
#include "raporlar/pdf_raporlari.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

class QWidget;

namespace raporlar_ekrani {

// The frame of one build: the school's deputies with the call's own
// written over them.
RaporBasligi cerceve(const Profil &profil, const PdfYaziTipleri &yaziTipleri, const std::optional<QByteArray> &logo,
                     const QMap<QString, QString> &yardimcilar, const PdfDuzeni &duzen);

// Opens the preview of the builder's document on the section's stack of
// `yer` and completes when it is closed. A failure before the preview is
// shown as a notification; nothing is raised.
QCoro::Task<> pdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar = {},
                    bool cizelge = false);
QCoro::Task<> raporPdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar = {},
                         bool cizelge = false);

} // namespace raporlar_ekrani
