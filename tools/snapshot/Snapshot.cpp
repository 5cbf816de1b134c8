#include "tools/snapshot/Snapshot.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>

#include "platform/controls/BitmapImage.h"
#include "platform/controls/TApplication.h"
#include "window/TForm1.h"

namespace {

void save(const QImage& image, const std::string& path) {
  if (!image.save(QString::fromStdString(path), "PNG"))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string TakeSnapshot(const SnapshotInputs& inputs, const SnapshotOutputs& outputs) {
  TApplication& application = *TApplication::Instance();
  std::vector<std::string> errors;
  application.OnException = [&errors](const std::string& message) { errors.push_back(message); };
  auto form = std::make_unique<TForm1>();
  form->DoCreate();
  TEdit* edits[] = {form->IntensitaA, form->AngoloA, form->IntensitaB, form->AngoloB};
  for (std::size_t i = 0; i < inputs.size(); ++i) edits[i]->ReplaceText(inputs[i]);
  application.OnException = nullptr;

  if (outputs.plotPng) save(ToQImage(*form->Anteprima->Bitmap()), *outputs.plotPng);
  if (outputs.windowPng) save(form->QtWidget()->grab().toImage(), *outputs.windowPng);

  std::string json = "{\"controls\": {";
  bool first = true;
  for (const auto& control : form->Components()) {
    if (!control->HasText()) continue;
    json += first ? "" : ", ";
    json += JsonString(control->Name()) + ": " + JsonString(control->GetText());
    first = false;
  }
  json += "}, \"errors\": [";
  for (std::size_t i = 0; i < errors.size(); ++i)
    json += (i > 0 ? ", " : "") + JsonString(errors[i]);
  return json + "]}";
}

std::vector<SnapshotInputs> ReadBatch(const std::string& text) {
  std::vector<SnapshotInputs> cases;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SnapshotInputs fields;
    std::size_t count = 0;
    std::size_t from = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', from);
      const std::string field =
          line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
      if (count < fields.size()) fields[count] = field;
      ++count;
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    if (count != fields.size())
      throw std::runtime_error("line " + std::to_string(lineNumber) +
                               ": expected 4 TAB-separated fields, found " + std::to_string(count));
    cases.push_back(fields);
  }
  return cases;
}
