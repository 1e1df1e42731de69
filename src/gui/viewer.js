// Runs in the application world of every page the viewer shows (page scripts are off).
// It reports what the user does to the C++ side and restores the state of a page.
(function () {
    'use strict';

    var bridge = null;
    var queue = [];

    // Messages sent before the channel is up are kept, so their order is never lost.
    function send(name, args) {
        if (bridge) {
            bridge[name].apply(bridge, args);
        } else {
            queue.push([name, args]);
        }
    }

    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.bridge;
        var pending = queue;
        queue = [];
        pending.forEach(function (m) {
            bridge[m[0]].apply(bridge, m[1]);
        });
    });

    function radioInputs() {
        return Array.prototype.slice.call(document.querySelectorAll('input[type=radio]'));
    }

    function checkedRadios() {
        return radioInputs()
            .filter(function (r) {
                return r.checked;
            })
            .map(function (r) {
                return r.name + '=' + r.value;
            });
    }

    function reportScroll() {
        send('scrolled', [window.scrollX, window.scrollY]);
    }

    function reportRadios() {
        send('radiosChanged', [checkedRadios()]);
    }

    // The state goes out before a click or submission, so the entry being left keeps it.
    function reportState() {
        reportScroll();
        reportRadios();
    }

    function scrollToAnchor(name) {
        var target = document.getElementById(name) || document.getElementsByName(name)[0];
        if (target) {
            target.scrollIntoView();
        } else if (name.toLowerCase() === 'top') {
            window.scrollTo(0, 0);
        }
    }

    window.addEventListener('scroll', reportScroll, true);

    document.addEventListener('change', function (e) {
        if (e.target && e.target.type === 'radio') {
            reportRadios();
        }
    }, true);

    document.addEventListener('click', function (e) {
        var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
        if (!a) {
            return;
        }
        e.preventDefault();
        reportState();
        send('clicked', [a.getAttribute('href')]);
    }, true);

    // A middle click would otherwise try to open the link in a new window.
    document.addEventListener('auxclick', function (e) {
        if (e.target && e.target.closest && e.target.closest('a[href]')) {
            e.preventDefault();
        }
    }, true);

    // A sheet is evaluated once: Enter in it never submits it (the browser would submit
    // the form from any of its fields); Ctrl+Enter does, anywhere on the page.
    function isSheet(form) {
        return !!form && /^vexaa/i.test(form.getAttribute('action') || '');
    }

    document.addEventListener('keydown', function (e) {
        if (e.key !== 'Enter' || e.altKey || e.shiftKey || e.metaKey) {
            return;
        }
        var focused = e.target && e.target.form ? e.target.form : null;
        if (!e.ctrlKey) {
            if (isSheet(focused)) {
                e.preventDefault();
            }
            return;
        }
        var forms = Array.prototype.filter.call(document.forms, isSheet);
        var form = isSheet(focused) ? focused : (forms.length === 1 ? forms[0] : null);
        if (!form) {
            return;
        }
        e.preventDefault();
        var button = form.querySelector('[type=submit]');
        if (form.requestSubmit) {
            form.requestSubmit(button || undefined);
        } else if (button) {
            button.click();
        }
    }, true);

    // A sheet is answered by keys as well: one question is current, 1-4 or a-d answer it,
    // Down/Up or j/k move between questions. The radios of a question are its answers in
    // page order; the table holding them is the question's block.
    var questions = [];
    var current = -1;

    function sheetForm() {
        var forms = Array.prototype.filter.call(document.forms, isSheet);
        return forms.length === 1 ? forms[0] : null;
    }

    function collectQuestions() {
        var form = sheetForm();
        var byName = {};
        questions = [];
        if (!form) {
            return;
        }
        Array.prototype.forEach.call(form.querySelectorAll('input[type=radio]'), function (r) {
            var q = byName[r.name];
            if (!q) {
                q = {radios: [], block: r.closest('table') || r.parentElement};
                byName[r.name] = q;
                questions.push(q);
            }
            q.radios.push(r);
            var row = r.closest('tr');
            if (row && row.querySelectorAll('input[type=radio]').length === 1) {
                row.classList.add('vexa-answer');
            }
        });
    }

    function questionOf(node) {
        for (var i = 0; i < questions.length; ++i) {
            if (questions[i].block.contains(node)) {
                return i;
            }
        }
        return -1;
    }

    function makeCurrent(index, reveal) {
        if (index < 0 || index >= questions.length) {
            return;
        }
        if (current >= 0 && current < questions.length) {
            questions[current].block.classList.remove('vexa-current');
        }
        current = index;
        var block = questions[current].block;
        block.classList.add('vexa-current');
        if (reveal) {
            block.scrollIntoView({block: 'nearest'});
        }
    }

    function answer(choice) {
        var q = questions[current];
        if (!q || choice >= q.radios.length) {
            return;
        }
        // A real click: the browser checks the radio and fires the change that is reported.
        q.radios[choice].click();
        makeCurrent(Math.min(current + 1, questions.length - 1), true);
    }

    function isTextField(node) {
        if (!node) {
            return false;
        }
        if (node.isContentEditable || node.tagName === 'TEXTAREA' || node.tagName === 'SELECT') {
            return true;
        }
        return node.tagName === 'INPUT'
            && !/^(radio|checkbox|submit|button|reset|image|hidden)$/i.test(node.type);
    }

    var choiceKeys = {'1': 0, '2': 1, '3': 2, '4': 3, 'a': 0, 'b': 1, 'c': 2, 'd': 3};

    document.addEventListener('keydown', function (e) {
        if (!questions.length || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey
            || isTextField(e.target)) {
            return;
        }
        if (choiceKeys.hasOwnProperty(e.key)) {
            answer(choiceKeys[e.key]);
        } else if (e.key === 'ArrowDown' || e.key === 'j') {
            makeCurrent(current + 1, true);
        } else if (e.key === 'ArrowUp' || e.key === 'k') {
            makeCurrent(current - 1, true);
        } else {
            return;
        }
        // Arrows would otherwise scroll the page or move the check inside a radio group.
        e.preventDefault();
    }, true);

    // A click on an answer's text checks it like its radio; a click on a question makes
    // it current.
    document.addEventListener('click', function (e) {
        var t = e.target;
        if (!questions.length || !t || !t.closest || e.button !== 0) {
            return;
        }
        var index = questionOf(t);
        if (index < 0) {
            return;
        }
        makeCurrent(index, false);
        if (t.closest('a[href], input, select, textarea, label')) {
            return;
        }
        var selection = window.getSelection();
        if (selection && !selection.isCollapsed) {
            return;
        }
        var row = t.closest('tr.vexa-answer');
        if (row && questions[index].block.contains(row)) {
            row.querySelector('input[type=radio]').click();
        }
    }, true);

    document.addEventListener('submit', function (e) {
        var form = e.target;
        e.preventDefault();
        var data;
        try {
            data = e.submitter ? new FormData(form, e.submitter) : new FormData(form);
        } catch (err) {
            data = new FormData(form);
        }
        var lines = [];
        data.forEach(function (value, name) {
            lines.push(name + '=' + (typeof value === 'string' ? value : value.name));
        });
        reportState();
        send('submitted', [form.getAttribute('action') || '', lines]);
    }, true);

    var lastHref = '';
    var lastTitle = '';

    function hover(href, title) {
        if (href !== lastHref || title !== lastTitle) {
            lastHref = href;
            lastTitle = title;
            send('hovered', [href, title]);
        }
    }

    document.addEventListener('mouseover', function (e) {
        var t = e.target;
        if (!t || !t.closest) {
            hover('', '');
            return;
        }
        var a = t.closest('a[href]');
        var titled = t.closest('a[title], img[title]');
        hover(a ? a.getAttribute('href') : '', titled ? titled.getAttribute('title') : '');
    }, true);

    document.addEventListener('mouseout', function (e) {
        if (!e.relatedTarget) {
            hover('', '');
        }
    }, true);

    document.addEventListener('DOMContentLoaded', function () {
        var style = document.createElement('style');
        style.textContent = 'html{overflow-x:hidden}'
            + '.vexa-current{outline:2px solid #3f51b5;outline-offset:1px}'
            + '.vexa-answer td{cursor:pointer}'
            + '@media print{.vexa-current{outline:none}}';
        (document.head || document.documentElement).appendChild(style);
        collectQuestions();
        makeCurrent(0, false);
    }, true);

    // Called by the viewer once a load finished: radios (null keeps the page's own),
    // then the anchor or the scroll position; returns the text of the title element.
    window.vexaSettle = function (anchor, hasPosition, x, y, radios) {
        if (radios !== null) {
            var wanted = {};
            radios.forEach(function (line) {
                wanted[line] = true;
            });
            radioInputs().forEach(function (r) {
                r.checked = wanted.hasOwnProperty(r.name + '=' + r.value);
            });
        }
        if (anchor) {
            scrollToAnchor(anchor);
        } else if (hasPosition) {
            window.scrollTo(x, y);
        }
        reportState();
        var title = document.querySelector('title');
        return title ? title.textContent : '';
    };

    window.vexaState = function () {
        return {x: window.scrollX, y: window.scrollY, radios: checkedRadios()};
    };

    window.vexaScrollToAnchor = function (anchor) {
        scrollToAnchor(anchor);
        reportScroll();
    };
})();
