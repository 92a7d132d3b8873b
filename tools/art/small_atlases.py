def frames(): return []
level_selection = new_user_guide = fortune_wheel = store_layer = text_layer = upper_layer = launch_up = usage_tip = frames
