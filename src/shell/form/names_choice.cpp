/*
 * Maps the row's choice index to a SystemNaming, loading the list at once when a file is chosen.
 */
#include "shell/form/names_choice.h"

#include "common/error.h"

namespace corv {

SystemNaming namingFromForm(int choice, const std::string& file) {
  SystemNaming naming;
  if (choice == 1) naming.kind = NamingKind::kGenerated;
  // Any other choice returns with `file` unread, so text left in that field does not matter.
  if (choice != kNamesFromFile) return naming;
  if (file.empty()) {
    throw Error(Error::Kind::kInvalidValue,
                std::string(kNamesLabel) + ": \"From a file\" needs the file of names");
  }
  naming.kind = NamingKind::kList;
  naming.list = readNameList(file);
  return naming;
}

}  // namespace corv
