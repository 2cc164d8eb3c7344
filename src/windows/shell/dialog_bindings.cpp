#include "engine/core/naming.h"
#include "engine/core/strings.h"
#include "windows/shell/dialog.h"

namespace qv {
namespace {

// While a combo box reports a new selection, its edit box still holds the old text.
std::string TypedText(const DlgItem& item) {
    const LRESULT selected = item.IsComboBox() ? item.Send(CB_GETCURSEL) : CB_ERR;
    if (selected == CB_ERR) return item.GetText();
    std::string text(item.Send(CB_GETLBTEXTLEN, selected), '\0');
    item.Send(CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

void ShowText(const DlgItem& item, const std::string& text) {
    if (text == TypedText(item)) return;
    if (item.IsComboBox()) {
        item.Send(CB_SETCURSEL, item.Send(CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text.c_str())));
        if (text == TypedText(item)) return;
        item.Send(CB_SETCURSEL, -1);
    }
    item.SetText(text);
}

// List boxes and combo boxes do the same things under different message numbers.
struct ListMessages {
    UINT reset, add, getSelection, setSelection;
};

ListMessages MessagesOf(const DlgItem& item) {
    if (item.IsComboBox()) return {CB_RESETCONTENT, CB_ADDSTRING, CB_GETCURSEL, CB_SETCURSEL};
    return {LB_RESETCONTENT, LB_ADDSTRING, LB_GETCURSEL, LB_SETCURSEL};
}

}  // namespace

void Dialog::BindText(int id, std::function<std::string()> get, std::function<void(std::string)> set,
                      std::size_t maxLength) {
    Binding binding{.id = id};
    binding.setUp = [maxLength](const DlgItem& item) { item.LimitText(maxLength); };
    binding.show = [get = std::move(get)](const DlgItem& item) { ShowText(item, get()); };
    if (set) binding.store = [set = std::move(set)](const DlgItem& item) { set(TypedText(item)); };
    Add(std::move(binding));
}

void Dialog::Bind(int id, bool& checked) {
    BindButton(id, &checked, [&checked] { return checked; }, [&checked](bool now) { checked = now; });
}

void Dialog::Bind(int id, int32_t& number, const Range& range) {
    // The value that the field stands for. The text is rewritten only when the draft moves away from it, so that what
    // the user is typing, even half a number, is left alone.
    const auto shown = std::make_shared<std::optional<int32_t>>();
    Binding binding{.id = id, .member = &number};
    binding.setUp = [shown](const DlgItem&) { shown->reset(); };
    binding.show = [&number, shown, range](const DlgItem& item) {
        if (std::exchange(*shown, number) == number) return;
        ShowText(item, number == 0 && range.blankZero ? "" : StrFromLong(number));
    };
    binding.store = [&number, shown, range](const DlgItem& item) {
        const std::string typed = TypedText(item);
        const std::optional<int32_t> value = TxtIsBlank(typed) ? 0 : DlgParseInt(typed);
        if (value && (TxtIsBlank(typed) || !DlgCheckRange(*value, range))) *shown = number = *value;
    };
    binding.check = [range](const DlgItem& item) { return item.CheckInt(range).has_value(); };
    Add(std::move(binding));
}

void Dialog::BindButton(int id, const void* member, Condition get, std::function<void(bool)> set) {
    Binding binding{.id = id, .member = member};
    binding.show = [get = std::move(get)](const DlgItem& item) { item.SetChecked(get()); };
    binding.store = [set = std::move(set)](const DlgItem& item) { set(item.IsChecked()); };
    Add(std::move(binding));
}

void Dialog::BindIndex(int id, const void* member, std::vector<std::string> labels, std::function<int()> get,
                       std::function<void(int)> set) {
    Binding binding{.id = id, .member = member};
    binding.setUp = [labels = std::move(labels)](const DlgItem& item) {
        const ListMessages list = MessagesOf(item);
        item.Send(list.reset);
        for (const std::string& label : labels) item.Send(list.add, 0, reinterpret_cast<LPARAM>(label.c_str()));
    };
    binding.show = [get = std::move(get)](const DlgItem& item) {
        const ListMessages list = MessagesOf(item);
        if (const int index = get(); index != item.Send(list.getSelection)) item.Send(list.setSelection, index);
    };
    binding.store = [set = std::move(set)](const DlgItem& item) {
        if (const LRESULT index = item.Send(MessagesOf(item).getSelection); index >= 0) set(static_cast<int>(index));
    };
    Add(std::move(binding));
}

void Dialog::BindNameAndCode(int nameId, int codeId, NameAndCode& draft) {
    Bind(nameId, draft.name);
    Bind(codeId, draft.code);
    OnClick(IDC_CODE_FROM_NAME, [&draft] { draft.code = NamFixCode(draft.name); });
    OnClick(IDC_NAME_FROM_CODE, [&draft] { draft.name = NamNameFromCode(draft.code); });
    namesAndCodes_.push_back(&draft);
}

void Dialog::Add(Binding binding) {
    std::erase_if(bindings_, [&](const Binding& old) { return old.id == binding.id; });
    if (window_ && binding.setUp) binding.setUp(Item(binding.id));
    bindings_.push_back(std::move(binding));
}

}  // namespace qv
